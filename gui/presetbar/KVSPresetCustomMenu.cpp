/*
 * Lays out and draws a scrollable grid of text cells beside a vertical scroll bar, and turns
 * presses, drags and wheel steps into a selection, a close flag or a scroll position. layout
 * derives the bar, the cells' area and how many rows and columns fit. fillCells then sets the
 * cells in use, which places them column by column and computes the scroll figures. placeScroll
 * maps scrollPosition onto the thumb's place and the cells' vertical offset. Each step reads what
 * the previous one wrote, so geometry changes must keep this order. Derived classes supply the
 * cell count and texts.
 */
#include "gui/presetbar/KVSPresetCustomMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gui/editor/KVSBarColours.h"
#include "gui/engine/KVSDrawContext.h"
#include "gui/engine/KVSModuleFonts.h"
#include "gui/engine/KVSPresetBarLayout.h"
#include "gui/engine/KVSPresetBarText.h"
#include "gui/engine/KVSRoundedRect.h"
#include "gui/engine/KVSTextCut.h"
#include "gui/presetbar/PresetBarStyle.h"

namespace {

// Half-open, so that a point on the border between two cells belongs to one of them.
bool inside(const KVSRect& r, const KVSPoint& p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

constexpr KVSColour kBarTrack{0, 0, 0, 60};
constexpr KVSColour kThumbIdle{208, 224, 238, 100};

} // namespace

KVSPresetCustomMenu::KVSPresetCustomMenu(const KVSRect& rect, int tag)
    : KVSCustomControl(rect, tag, nullptr), highlightColour(kListFactory) {
    // Every cell starts with an empty rectangle and value -1, so none counts as in use before
    // fillCells runs.
    for (Cell& cell : cells)
        cell = Cell{KVSRect{}, -1};
    // While the base is being constructed, virtual calls inside layout resolve to this class, so
    // fillCells here marks all 512 placeholder cells in use until a derived class fills them
    // again.
    KVSPresetCustomMenu::layout();
}

void KVSPresetCustomMenu::setRect(const KVSRect& newRect) {
    KVSCustomControl::setRect(newRect);
    layout();
    redraw(true);
}

void KVSPresetCustomMenu::layout() {
    const KVSRect& r = getRect();
    listRect = r;
    barRect = KVSRect{r.right - kBarWidth, r.top, r.right, r.bottom};
    // A provisional 10-pixel thumb at the top; updateScrollBar replaces it once the cells are
    // known.
    thumbRect = KVSRect{barRect.left, r.top, barRect.right, r.top + 10.0};
    listRect.right = r.right - kBarWidth - kBarGap;

    const double listWidth = listRect.width();
    const double listHeight = listRect.height();
    columnWidth = kColumnWidth;
    // A list narrower than one column gets one column as wide as the list (150 wide gives 150), at
    // least 1, so the divisions below never divide by zero.
    if (listWidth < kColumnWidth)
        columnWidth = std::max(1, static_cast<int>(listWidth));
    visibleColumns = std::max(1, static_cast<int>(listWidth / columnWidth));
    visibleRows = std::max(1, static_cast<int>(listHeight / kRowHeight));

    // The scroll resets to the top before the cells are filled, so the new scroll figures start
    // from position 0.
    scrollPosition = 0.0;
    offsetX = offsetY = 0.0;
    fillCells();
}

void KVSPresetCustomMenu::setListMode(int mode) {
    listMode = mode;
    highlightColour = listModeColour(mode);
    fillCells();
}

// Placeholder filling: all 512 cells are in use.
void KVSPresetCustomMenu::fillCells() {
    setCellsInUse(kMaxCells);
}

void KVSPresetCustomMenu::setCellsInUse(int count) {
    // Negative counts become 0 and counts above 512 become 512. The steps below must run in this
    // order: placing the cells sets rowsPerColumn, which the scroll figures need, and placeScroll
    // needs those figures.
    cellCount = std::min(std::max(count, 0), kMaxCells);
    for (int i = 0; i < kMaxCells; ++i)
        cells[i].value = i < cellCount ? i : -1;
    layoutCells();
    updateScrollBar();
    placeScroll();
}

void KVSPresetCustomMenu::getCellText(int i, char out[kCellTextSize]) {
    // Placeholder text that derived classes replace.
    std::snprintf(out, kCellTextSize, "%02d. Cell txt", i);
}

void KVSPresetCustomMenu::layoutCells() {
    // Ceiling division: 7 cells in 2 columns need 4 rows.
    rowsPerColumn = (cellCount + visibleColumns - 1) / visibleColumns;
    // When everything fits, the last row that would touch the bottom edge is left free.
    if (rowsPerColumn < visibleRows)
        rowsPerColumn = visibleRows - 1;
    // With no cells and a single visible row, the line above yields 0; the floor of 1 keeps the
    // division and modulo below valid.
    rowsPerColumn = std::max(rowsPerColumn, 1);

    for (int i = 0; i < kMaxCells; ++i) {
        if (i >= cellCount) {
            cells[i].rect = KVSRect{};
            continue;
        }
        // Cells fill a column top to bottom before moving right. With 4 rows per column, cell 5
        // lies in column 1, row 1.
        const double left = listRect.left + kCellInset + static_cast<double>(i / rowsPerColumn) * columnWidth;
        const double top = listRect.top + kCellInset + static_cast<double>(i % rowsPerColumn) * kRowHeight;
        cells[i].rect = KVSRect{left, top, left + columnWidth, top + kRowHeight};
    }
}

void KVSPresetCustomMenu::updateScrollBar() {
    const KVSScrollBarFigures f = computeScrollBarFigures(barRect, visibleRows, rowsPerColumn, kRowHeight,
                                                          selectedIndex, scrollPosition);
    thumbRect = f.thumb;
    trackLength = f.trackLength;
    scrollPosition = f.scrollPosition;
    minOffset = f.minOffset;
    maxOffset = f.maxOffset;
}

void KVSPresetCustomMenu::placeScroll() {
    scrollPosition = limitValue(scrollPosition);
    // The thumb keeps its height and only its top moves along the track.
    const double height = thumbRect.height();
    thumbRect.top = barRect.top + scrollPosition * trackLength;
    thumbRect.bottom = thumbRect.top + height;
    // The offset grows negative as the position grows. For example, with minOffset -100 and
    // maxOffset 0, position 0.5 gives -50, which moves the cells up by 50 pixels.
    offsetY = -std::fabs((maxOffset - minOffset) * scrollPosition);
    offsetY = std::min(std::max(offsetY, minOffset), maxOffset);
}

KVSRect KVSPresetCustomMenu::shownCellRect(int i) const {
    const KVSRect& c = cells[i].rect;
    return KVSRect{c.left + offsetX, c.top + offsetY, c.right + offsetX, c.bottom + offsetY};
}

bool KVSPresetCustomMenu::cellFullyShown(const KVSRect& shown) const {
    return shown.top >= listRect.top && shown.bottom <= listRect.bottom;
}

int KVSPresetCustomMenu::cellAt(const KVSPoint& point) const {
    // Cell rectangles are stored unscrolled, so the point is shifted back by the offset rather
    // than each cell forward. The search stops at the first cell not in use.
    const KVSPoint local{point.x - offsetX, point.y - offsetY};
    for (int i = 0; i < cellCount && cells[i].value >= 0; ++i)
        if (inside(cells[i].rect, local))
            return i;
    return -1;
}

bool KVSPresetCustomMenu::onThumb(double y) const {
    return y >= thumbRect.top && y <= thumbRect.bottom;
}

// With the bar spanning 0 to 200 and a 40-high thumb, any y up to 20 gives 0, any y from 180 gives
// 1, and y 100 with a track length of 160 gives 0.5.
double KVSPresetCustomMenu::positionForThumbCentre(double y) const {
    const double half = thumbRect.height() * 0.5;
    if (y <= barRect.top + half)
        return 0.0;
    if (y >= barRect.bottom - half || trackLength <= 0.0)
        return 1.0;
    return (y - barRect.top - half) / trackLength;
}

void KVSPresetCustomMenu::report() {
    // The value is always 0; listeners learn what happened from the selection and the close flag
    // through their getters.
    setValue(0.0);
    valueChanged();
}

void KVSPresetCustomMenu::draw(KVSDrawContext* context) {
    if (!context)
        return;
    const KVSRect& r = getRect();
    context->setLineWidth(2.0);
    context->setFrameColour(kPanelFrame);
    context->setFillColour(kListFill);
    context->drawRect(r, kDrawFilledAndStroked);

    // Cells are drawn before the shading and the bar, so the shading lies over cell text near the
    // top and bottom edges.
    drawCells(context);
    drawShading(context);

    context->setFillColour(kBarTrack);
    context->drawRect(
        KVSRect{barRect.left + 1.0, barRect.top + 2.0, barRect.right - 1.0, barRect.bottom - 2.0},
        kDrawFilled);
    // The thumb is filled with the frame colour while the pointer is over the bar.
    context->setFillColour(barHover ? kPanelFrame : kThumbIdle);
    context->setFrameColour(kPanelFrame);
    drawRoundedRect(
        KVSRect{thumbRect.left + 3.0, thumbRect.top + 2.0, thumbRect.right - 3.0, thumbRect.bottom - 2.0},
        kDrawFilledAndStroked, context, kBarCornerRadius);
}

void KVSPresetCustomMenu::drawCells(KVSDrawContext* context) {
    context->setFont(gFontBarArial14);
    context->setFontColour(gColourBarText);
    char text[kCellTextSize];
    // One buffer is shared by every draw; the text is shortened to fit the column width before
    // drawing.
    auto drawText = [&](int i, const KVSRect& shown) {
        getCellText(i, text);
        fitTextToWidth(text, columnWidth);
        context->drawString(text,
                            KVSRect{shown.left + kTextInsetX, shown.top + kTextInsetY,
                                    shown.right - kTextInsetX, shown.bottom - kTextInsetY},
                            kAlignLeft);
    };
    for (int i = 0; i < cellCount && cells[i].value >= 0; ++i) {
        const KVSRect shown = shownCellRect(i);
        // A cell partly scrolled out of the cells' area is not drawn at all.
        if (cellFullyShown(shown))
            drawText(i, shown);
    }
    if (selectedIndex >= 0 && selectedIndex < cellCount) {
        const KVSRect shown = shownCellRect(selectedIndex);
        if (cellFullyShown(shown)) {
            // The selected cell is drawn a second time, over its own plain text, with a highlight
            // fill and highlighted text colour.
            context->setFillColour(highlightColour);
            drawRoundedRect(shown, kDrawFilled, context, kBarCornerRadius);
            context->setFontColour(kTextHighlighted);
            drawText(selectedIndex, shown);
        }
    }
    if (hoverIndex >= 0 && hoverIndex < cellCount) {
        const KVSRect shown = shownCellRect(hoverIndex);
        if (cellFullyShown(shown)) {
            context->setFrameColour(kPanelFrame);
            // The hovered cell gets only an outline, so a hovered selected cell keeps its fill.
            drawRoundedRect(shown, kDrawStroked, context, kBarCornerRadius);
        }
    }
}

void KVSPresetCustomMenu::drawShading(KVSDrawContext* context) {
    const KVSRect& r = getRect();
    // Five lines at each of the top and bottom edges, one pixel apart, fading from nearly opaque
    // at the edge inward.
    static const unsigned char kAlphas[5] = {225, 175, 125, 75, 25};
    context->setLineWidth(1.5);
    for (int i = 0; i < 5; ++i) {
        context->setFrameColour(KVSColour{0, 0, 0, kAlphas[i]});
        const double inset = 0.5 + i;
        context->drawLine(r.left + 1.0, r.top + inset, r.right - 1.0, r.top + inset);
        context->drawLine(r.left + 1.0, r.bottom - inset, r.right - 1.0, r.bottom - inset);
    }
    context->setLineWidth(2.0);
    context->setFrameColour(gColourBarText);
    context->drawRect(r, kDrawStroked);
}

KVSMouseResult KVSPresetCustomMenu::onMouseDown(KVSPoint& point, KVSButtonState& buttons) {
    // Presses with other buttons are swallowed without any change.
    if (!(buttons & kButtonLeft))
        return kMouseHandled;
    closeFlag = false;
    // A press in the cells' area either selects the hit cell or, on empty space, sets the close
    // flag; both are reported.
    if (listRect.contains(point.x, point.y)) {
        const int hit = cellAt(point);
        if (hit >= 0)
            selectedIndex = hit;
        else
            closeFlag = true;
        report();
    } else if (barRect.contains(point.x, point.y)) {
        dragStartY = point.y;
        if (buttons & kModControl) {
            // Control-click jumps the thumb's centre to the pointer instead of starting a drag.
            scrollPosition = positionForThumbCentre(point.y);
            placeScroll();
        } else {
            savedButtons = buttons;
            // The pressed buttons are saved so that onMouseMoved can start a drag, which happens
            // only if the press lies on the thumb. That call redraws by itself.
            return onMouseMoved(point, buttons);
        }
    } else {
        // A press inside the control but outside both the cells' area and the bar, such as the gap
        // between them, also closes.
        closeFlag = true;
        report();
    }
    redraw(true);
    return kMouseHandled;
}

KVSMouseResult KVSPresetCustomMenu::onMouseMoved(KVSPoint& point, KVSButtonState& buttons) {
    hoverIndex = -1;
    // Once a drag has started it keeps following the pointer even after the pointer leaves the
    // bar.
    if (dragging || barRect.contains(point.x, point.y)) {
        barHover = true;
        // A drag needs both a left press that began on the bar and the left button still held;
        // onMouseUp clears the saved buttons.
        if ((savedButtons & kButtonLeft) && (buttons & kButtonLeft)) {
            const bool fine = (buttons & kModShift) != 0;
            if (onThumb(dragStartY) || (dragging && fine)) {
                dragging = true;
                // Pointer movement is converted to a fraction of the track. With a track length of
                // 160, a 16-pixel move gives 0.1, or 0.01 with Shift held.
                const double step = trackLength > 0.0 ? (point.y - dragStartY) / trackLength : 0.0;
                const double moved = scrollPosition + step * (fine ? kFineFactor : 1.0);
                if (moved < 0.0 || moved > 1.0) {
                    // Pinned at an end: the start stays, so the thumb moves again only when the
                    // pointer comes back.
                    scrollPosition = limitValue(moved);
                } else {
                    scrollPosition = moved;
                    dragStartY = point.y;
                }
            } else if (dragging) {
                // The thumb ran off under a pointer that went past an end: its centre follows
                // the pointer from here.
                scrollPosition = positionForThumbCentre(point.y);
                dragStartY = point.y;
            }
            placeScroll();
        }
    } else {
        barHover = false;
        if (listRect.contains(point.x, point.y))
            hoverIndex = cellAt(point);
    }
    redraw(true);
    return kMouseHandled;
}

KVSMouseResult KVSPresetCustomMenu::onMouseUp(KVSPoint&, KVSButtonState&) {
    // Releasing ends any drag; the next drag needs a new press on the bar.
    dragging = false;
    savedButtons = 0;
    redraw(true);
    return kMouseHandled;
}

KVSMouseResult KVSPresetCustomMenu::onMouseExit(KVSPoint&, KVSButtonState&) {
    hoverIndex = -1;
    barHover = false;
    redraw(true);
    return kMouseHandled;
}

bool KVSPresetCustomMenu::onMouseWheel(KVSPoint& point, float distance, KVSButtonState& buttons) {
    // Wheel distances within 0.1 of zero give no step. A positive distance steps toward earlier
    // cells and scrolls up.
    const int direction = distance > 0.1f ? -1 : (distance < -0.1f ? 1 : 0);
    const bool inList = listRect.contains(point.x, point.y);
    if (inList && (buttons & kModShift)) {
        // An empty list has nothing to step to; a distance below a notch asks for no step.
        if (cellCount <= 0 || direction == 0)
            return true;
        // The selection stays within 0..count-1. From no selection (-1), a step in either
        // direction selects cell 0.
        selectedIndex = std::min(std::max(selectedIndex + direction, 0), cellCount - 1);
        report();
        scrollToSelected();
    } else if (inList || barRect.contains(point.x, point.y)) {
        // Each wheel step moves the scroll by 0.08 of its range; placeScroll keeps the result
        // between the ends.
        scrollPosition += direction * kWheelScrollStep;
        placeScroll();
        barHover = true;
    } else {
        // Wheel events outside the cells' area and the bar are still reported as handled.
        return true;
    }
    redraw(true);
    return true;
}

void KVSPresetCustomMenu::scrollToSelected() {
    if (selectedIndex < 0 || selectedIndex >= cellCount)
        return;
    const KVSRect& cell = cells[selectedIndex].rect;
    double offset = offsetY;
    // A cell above the area is aligned to the area's top plus the inset; a cell below is aligned
    // to the area's bottom.
    if (cell.top + offset < listRect.top)
        offset = listRect.top + kCellInset - cell.top;
    if (cell.bottom + offset > listRect.bottom)
        offset = listRect.bottom - cell.bottom;
    offset = std::min(std::max(offset, minOffset), maxOffset);
    const double range = maxOffset - minOffset;
    // The offset is turned back into a position, so that placeScroll reproduces it. An offset of
    // -30 over a range of 100 gives 0.3; a zero range keeps the list at the top.
    scrollPosition = range != 0.0 ? limitValue(std::fabs(offset / range)) : 0.0;
    placeScroll();
}
