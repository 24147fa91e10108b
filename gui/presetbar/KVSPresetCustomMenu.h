#pragma once
// The base of the preset menu's two list columns: a grid of up to 512 text cells, filled column
// after column, with a vertical scroll bar at the right edge. A press on a cell selects it and
// reports a change (value 0); a press that hits no cell reports a change with the close flag set,
// which the menu reads to close itself. Shift + wheel steps the selection (and reports it), the
// wheel alone scrolls.
#include "gui/engine/KVSCustomControl.h"

class KVSPresetCustomMenu : public KVSCustomControl {
public:
    static constexpr int kMaxCells = 512;
    static constexpr int kCellTextSize = 64; // a cell's text: at most 63 bytes
    static constexpr int kRowHeight = 20;
    static constexpr int kColumnWidth = 200;
    static constexpr double kBarWidth = 16.0;
    static constexpr double kBarGap = 3.0; // between the cells' area and the bar
    static constexpr double kCellInset = 4.0;
    static constexpr double kTextInsetX = 5.0;
    static constexpr double kTextInsetY = -1.0;
    static constexpr double kFineFactor = 0.1; // drag speed with Shift
    static constexpr double kWheelScrollStep = 0.08;

    struct Cell {
        KVSRect rect;
        int value; // the folder or preset the cell shows; -1 for a cell not in use
    };

    KVSPresetCustomMenu(const KVSRect& rect, int tag);

    // Stores the rectangle, lays the grid out again (scrolled to the top) and redraws.
    void setRect(const KVSRect& rect) override;
    void draw(KVSDrawContext* context) override;
    KVSMouseResult onMouseDown(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseMoved(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseUp(KVSPoint& point, KVSButtonState& buttons) override;
    KVSMouseResult onMouseExit(KVSPoint& point, KVSButtonState& buttons) override;
    bool onMouseWheel(KVSPoint& point, float distance, KVSButtonState& buttons) override;

    // Geometry from the rectangle: the bar, the cells' area, rows and columns that fit; then the
    // scroll position goes back to 0 and the cells are filled again.
    virtual void layout();
    // The cells in use and their values, then their places and the scroll figures.
    virtual void fillCells();
    // The text of cell i, at most 63 bytes (cut on a character boundary).
    virtual void getCellText(int i, char out[kCellTextSize]);

    // The list (mode) and folder the cells come from: stores the mode, takes its selection colour
    // (green for the user's list, blue for the factory lists) and fills the cells.
    virtual void setListMode(int mode);
    int getListMode() const { return listMode; }
    // The menu fills the cells (or sets the list mode) afterwards.
    void setFolder(int index) { folder = index; }
    int getFolder() const { return folder; }
    // The selected cell (-1 none); the menu sets it to show its selection.
    int getSelectedIndex() const { return selectedIndex; }
    void setSelectedIndex(int index) { selectedIndex = index; }
    // Set by a press that hit no cell; the menu reads and clears it.
    bool getCloseFlag() const { return closeFlag; }
    void clearCloseFlag() { closeFlag = false; }
    void setHighlightColour(KVSColour colour) { highlightColour = colour; }
    KVSColour getHighlightColour() const { return highlightColour; }

    int getCellCount() const { return cellCount; }
    const Cell& getCell(int i) const { return cells[i]; }
    int getHoverIndex() const { return hoverIndex; }
    const KVSRect& getListRect() const { return listRect; }
    const KVSRect& getBarRect() const { return barRect; }
    const KVSRect& getThumbRect() const { return thumbRect; }
    int getVisibleRows() const { return visibleRows; }
    int getVisibleColumns() const { return visibleColumns; }
    int getRowsPerColumn() const { return rowsPerColumn; }
    int getColumnWidth() const { return columnWidth; }
    double getScrollPosition() const { return scrollPosition; }
    double getOffsetY() const { return offsetY; }
    double getMinOffset() const { return minOffset; }
    double getTrackLength() const { return trackLength; }
    bool isDragging() const { return dragging; }
    bool isBarHovered() const { return barHover; }

protected:
    int listMode = 0;
    int folder = 0;

    // Cells 0..count-1 show values 0..count-1, the others are not in use; count is limited to
    // 0..512. Then the grid is laid out again.
    void setCellsInUse(int count);
    void layoutCells();
    void updateScrollBar();
    // The thumb and the cells' offset from the scroll position (limited to 0..1).
    void placeScroll();
    void drawCells(KVSDrawContext* context);
    void drawShading(KVSDrawContext* context);

private:
    // The cell in use under a point of the container, -1 for none.
    int cellAt(const KVSPoint& point) const;
    // The cell's rectangle as shown (shifted by the scroll offset).
    KVSRect shownCellRect(int i) const;
    bool cellFullyShown(const KVSRect& shown) const;
    bool onThumb(double y) const;
    // The scroll position that puts the thumb's centre at y.
    double positionForThumbCentre(double y) const;
    // Scrolls so that the selected cell lies inside the cells' area.
    void scrollToSelected();
    // Reports the press or wheel step to the listener (value 0).
    void report();

    bool closeFlag = false;
    KVSRect barRect;
    KVSRect thumbRect;
    bool barHover = false;
    double minOffset = 0.0;
    double maxOffset = 0.0;
    double dragStartY = 0.0;
    KVSButtonState savedButtons = 0;
    bool dragging = false;
    double trackLength = 0.0;
    double scrollPosition = 0.0;
    KVSColour highlightColour;
    KVSRect listRect;
    int columnWidth = kColumnWidth;
    double offsetX = 0.0;
    double offsetY = 0.0;
    int visibleRows = 1;
    int visibleColumns = 1;
    int rowsPerColumn = 1;
    int selectedIndex = -1;
    int hoverIndex = -1;
    int cellCount = 0;
    Cell cells[kMaxCells];
};
