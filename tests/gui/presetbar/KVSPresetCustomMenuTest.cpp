// The list columns' grid: cells laid out column after column, presses on cells and beside them,
// the scroll bar (thumb drag, fine drag, jump), the wheel, and what is drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "GuiFakes.h"
#include "gui/presetbar/KVSPresetCustomMenu.h"

using namespace ostrel::test;

namespace {

// A grid with a given number of cells in use.
class Grid : public KVSPresetCustomMenu {
public:
    Grid(const KVSRect& rect, int cells) : KVSPresetCustomMenu(rect, ']'), count(cells) { layout(); }
    void fillCells() override { setCellsInUse(count); }
    int count;
};

class GridTest : public ::testing::Test {
protected:
    Grid* make(const KVSRect& rect, int cells) {
        grid = new Grid(rect, cells);
        panel.addControl(grid);
        return grid;
    }

    FakeModuleFonts fonts;
    FakeViewContainer panel{KVSRect{0, 0, 800, 600}};
    Grid* grid = nullptr;
};

} // namespace

TEST_F(GridTest, RowsAndColumnsFollowTheRectangleAndTheCellCount) {
    struct Case {
        KVSRect rect;
        int cells;
        int columns, rows, rowsPerColumn, columnWidth;
        double thumbHeight;
    };
    const Case cases[] = {
        // Everything fits: one row stays free, the thumb fills the bar.
        {KVSRect{0, 0, 619, 410}, 30, 3, 20, 19, 200, 410},
        // A fifth of the rows is visible.
        {KVSRect{0, 0, 419, 210}, 100, 2, 10, 50, 200, 42},
        // Narrower than a column: its own width, one column.
        {KVSRect{0, 0, 150, 300}, 100, 1, 15, 100, 131, 45},
        // Nothing to lay out in: one row and one column all the same.
        {KVSRect{10, 10, 10, 10}, 5, 1, 1, 5, 1, 0},
    };
    for (const Case& c : cases) {
        Grid g(c.rect, c.cells);
        EXPECT_EQ(g.getVisibleColumns(), c.columns) << c.cells;
        EXPECT_EQ(g.getVisibleRows(), c.rows) << c.cells;
        EXPECT_EQ(g.getRowsPerColumn(), c.rowsPerColumn) << c.cells;
        EXPECT_EQ(g.getColumnWidth(), c.columnWidth) << c.cells;
        EXPECT_DOUBLE_EQ(g.getThumbRect().height(), c.thumbHeight) << c.cells;
        EXPECT_EQ(g.getBarRect(), (KVSRect{c.rect.right - 16, c.rect.top, c.rect.right, c.rect.bottom}));
        EXPECT_DOUBLE_EQ(g.getListRect().right, c.rect.right - 19);
    }
}

TEST_F(GridTest, CellsFillOneColumnAfterTheOther) {
    make(KVSRect{0, 0, 619, 410}, 30);
    EXPECT_EQ(grid->getCell(0).rect, (KVSRect{4, 4, 204, 24}));
    EXPECT_EQ(grid->getCell(18).rect, (KVSRect{4, 364, 204, 384}));
    EXPECT_EQ(grid->getCell(19).rect, (KVSRect{204, 4, 404, 24}));
    EXPECT_EQ(grid->getCell(29).rect, (KVSRect{204, 204, 404, 224}));
    EXPECT_EQ(grid->getCell(29).value, 29);
    EXPECT_EQ(grid->getCell(30).value, -1);
    EXPECT_EQ(grid->getCell(30).rect, KVSRect{});

    // Nothing to scroll: the wheel leaves the cells where they are.
    FakeMouse mouse(panel);
    mouse.wheel(KVSPoint{100, 100}, -1.0f, 0);
    EXPECT_EQ(grid->getOffsetY(), 0.0);
}

TEST_F(GridTest, EveryOneOf512CellsIsInUseAndMoreAreCut) {
    // The base shows 512 cells; a list of more shows its first 512, the last one among them.
    KVSPresetCustomMenu base(KVSRect{0, 0, 419, 210}, ']');
    EXPECT_EQ(base.getCellCount(), 512);
    EXPECT_EQ(base.getCell(511).value, 511);
    for (int cells : {511, 512, 600}) {
        Grid g(KVSRect{0, 0, 419, 210}, cells);
        const int used = cells > 512 ? 512 : cells;
        EXPECT_EQ(g.getCellCount(), used);
        EXPECT_EQ(g.getCell(used - 1).value, used - 1);
        EXPECT_GT(g.getCell(used - 1).rect.height(), 0.0);
    }
}

TEST_F(GridTest, ScrollingToTheEndShiftsTheCellsByTheHiddenRows) {
    make(KVSRect{0, 0, 419, 210}, 100);
    EXPECT_DOUBLE_EQ(grid->getMinOffset(), -800.0);
    FakeMouse mouse(panel);
    // A Control-press at the bottom of the bar jumps to the end.
    mouse.down(KVSPoint{410, 209}, kButtonLeft | kModControl);
    mouse.up(KVSPoint{410, 209}, 0);
    EXPECT_DOUBLE_EQ(grid->getScrollPosition(), 1.0);
    EXPECT_DOUBLE_EQ(grid->getOffsetY(), -800.0);
    EXPECT_DOUBLE_EQ(grid->getThumbRect().bottom, 210.0);
}

TEST_F(GridTest, PressesSelectACellOrAskToClose) {
    make(KVSRect{0, 0, 419, 210}, 12);
    FakeMouse mouse(panel);
    struct Case {
        KVSPoint point;
        int buttons;
        int selected;   // afterwards
        bool reported;  // a change reached the listener
        bool closeFlag; // the press hit no cell
    };
    const Case cases[] = {
        {KVSPoint{50, 30}, kButtonLeft, 1, true, false},
        {KVSPoint{250, 30}, kButtonLeft, 10, true, false},   // second column: rows per column 9
        {KVSPoint{250, 30}, kButtonRight, 10, false, false}, // without the left button nothing
        {KVSPoint{250, 100}, kButtonLeft, 10, true, true},   // below the last cell
        {KVSPoint{2, 2}, kButtonLeft, 10, true, true},       // the inset before the first cell
        {KVSPoint{401.5, 100}, kButtonLeft, 10, true, true}, // between the cells and the bar
    };
    for (const Case& c : cases) {
        panel.listener().clear();
        mouse.down(c.point, c.buttons);
        mouse.up(c.point, 0);
        EXPECT_EQ(grid->getSelectedIndex(), c.selected) << c.point.x << "," << c.point.y;
        EXPECT_EQ(panel.listener().changeCount(), c.reported ? 1 : 0) << c.point.x << "," << c.point.y;
        if (c.reported) {
            EXPECT_EQ(panel.listener().lastChange().tag, ']');
            EXPECT_EQ(panel.listener().lastChange().value, 0.0);
        }
        EXPECT_EQ(grid->getCloseFlag(), c.closeFlag) << c.point.x << "," << c.point.y;
    }
}

TEST_F(GridTest, DraggingTheThumbMovesByTheTrackAndFinelyWithShift) {
    // 6 of 30 rows visible in a bar of 125: thumb 25, track 100.
    make(KVSRect{0, 0, 219, 125}, 30);
    ASSERT_DOUBLE_EQ(grid->getThumbRect().height(), 25.0);
    ASSERT_DOUBLE_EQ(grid->getTrackLength(), 100.0);
    FakeMouse mouse(panel);

    EXPECT_EQ(mouse.down(KVSPoint{210, 10}, kButtonLeft), kMouseHandled);
    mouse.move(KVSPoint{210, 20}, kButtonLeft);
    EXPECT_NEAR(grid->getScrollPosition(), 0.1, 1e-12);
    EXPECT_TRUE(grid->isDragging());
    mouse.move(KVSPoint{210, 30}, kButtonLeft | kModShift);
    EXPECT_NEAR(grid->getScrollPosition(), 0.11, 1e-12);
    mouse.up(KVSPoint{210, 30}, 0);
    EXPECT_FALSE(grid->isDragging());
    EXPECT_NEAR(grid->getOffsetY(), -0.11 * (30 - 6) * 20, 1e-9);

    // A press on the bar beside the thumb moves nothing.
    const double before = grid->getScrollPosition();
    mouse.down(KVSPoint{210, 100}, kButtonLeft);
    mouse.move(KVSPoint{210, 110}, kButtonLeft);
    mouse.up(KVSPoint{210, 110}, 0);
    EXPECT_EQ(grid->getScrollPosition(), before);

    // A Control-press on the middle of the bar centres the thumb there.
    mouse.down(KVSPoint{210, 62.5}, kButtonLeft | kModControl);
    mouse.up(KVSPoint{210, 62.5}, 0);
    EXPECT_NEAR(grid->getScrollPosition(), 0.5, 1e-12);
}

TEST_F(GridTest, AThumbPinnedAtTheEndFollowsThePointerBackWithoutJumping) {
    make(KVSRect{0, 0, 219, 125}, 30);
    FakeMouse mouse(panel);
    mouse.down(KVSPoint{210, 10}, kButtonLeft);
    mouse.move(KVSPoint{210, 400}, kButtonLeft); // far below the bar: pinned at the end
    EXPECT_DOUBLE_EQ(grid->getScrollPosition(), 1.0);
    mouse.move(KVSPoint{210, 401}, kButtonLeft); // still below: it stays there
    EXPECT_DOUBLE_EQ(grid->getScrollPosition(), 1.0);
    mouse.move(KVSPoint{210, 62.5}, kButtonLeft); // back over the middle: the thumb centres there
    EXPECT_NEAR(grid->getScrollPosition(), 0.5, 1e-12);
    mouse.move(KVSPoint{210, 72.5}, kButtonLeft); // and moves with the pointer from there on
    EXPECT_NEAR(grid->getScrollPosition(), 0.6, 1e-12);
    mouse.up(KVSPoint{210, 72.5}, 0);
}

TEST_F(GridTest, TheWheelScrollsAndWithShiftStepsTheSelection) {
    make(KVSRect{0, 0, 219, 125}, 30);
    FakeMouse mouse(panel);

    EXPECT_TRUE(mouse.wheel(KVSPoint{50, 50}, -1.0f, 0));
    EXPECT_NEAR(grid->getScrollPosition(), 0.08, 1e-12);
    EXPECT_TRUE(grid->isBarHovered());
    mouse.wheel(KVSPoint{210, 50}, 1.0f, 0); // on the bar too
    EXPECT_NEAR(grid->getScrollPosition(), 0.0, 1e-12);
    mouse.wheel(KVSPoint{50, 50}, 0.05f, 0); // less than a notch
    EXPECT_NEAR(grid->getScrollPosition(), 0.0, 1e-12);
    EXPECT_EQ(panel.listener().changeCount(), 0);

    // Shift: one cell down per notch, reported each time, scrolled into view.
    grid->setSelectedIndex(5);
    mouse.wheel(KVSPoint{50, 50}, -1.0f, kModShift);
    EXPECT_EQ(grid->getSelectedIndex(), 6);
    EXPECT_EQ(panel.listener().changeCount(), 1);
    EXPECT_DOUBLE_EQ(grid->getCell(6).rect.bottom + grid->getOffsetY(), grid->getListRect().bottom);
    EXPECT_GT(grid->getScrollPosition(), 0.0);
    for (int i = 0; i < 40; ++i)
        mouse.wheel(KVSPoint{50, 50}, -1.0f, kModShift);
    EXPECT_EQ(grid->getSelectedIndex(), 29); // the last one stays selected
    EXPECT_DOUBLE_EQ(grid->getCell(29).rect.bottom + grid->getOffsetY(), 125.0);
    EXPECT_NEAR(grid->getScrollPosition(), 479.0 / 480.0, 1e-12);
    for (int i = 0; i < 40; ++i)
        mouse.wheel(KVSPoint{50, 50}, 1.0f, kModShift);
    EXPECT_EQ(grid->getSelectedIndex(), 0);
    EXPECT_DOUBLE_EQ(grid->getOffsetY(), 0.0);
}

TEST_F(GridTest, ShiftWheelOnAnEmptyListReportsNothing) {
    make(KVSRect{0, 0, 219, 125}, 0);
    FakeMouse mouse(panel);
    mouse.wheel(KVSPoint{50, 50}, -1.0f, kModShift);
    mouse.wheel(KVSPoint{50, 50}, 1.0f, kModShift);
    EXPECT_EQ(panel.listener().changeCount(), 0);
    EXPECT_EQ(grid->getSelectedIndex(), -1);
}

TEST_F(GridTest, HoverFollowsThePointerAndLeavingClearsIt) {
    make(KVSRect{0, 0, 219, 125}, 30);
    FakeMouse mouse(panel);
    mouse.move(KVSPoint{50, 30}, 0);
    EXPECT_EQ(grid->getHoverIndex(), 1);
    EXPECT_FALSE(grid->isBarHovered());
    mouse.move(KVSPoint{210, 30}, 0);
    EXPECT_EQ(grid->getHoverIndex(), -1);
    EXPECT_TRUE(grid->isBarHovered());
    mouse.move(KVSPoint{50, 30}, 0);
    mouse.move(KVSPoint{500, 500}, 0); // leaves the grid
    EXPECT_EQ(grid->getHoverIndex(), -1);
    EXPECT_FALSE(grid->isBarHovered());
}

TEST_F(GridTest, OnlyWhollyVisibleCellsAreDrawnWithTheSelectionLitAndTheEdgesShaded) {
    // Cells 0..5 lie wholly in the list; cell 6 reaches below it.
    make(KVSRect{0, 0, 219, 125}, 30);
    grid->setSelectedIndex(2);
    grid->setHighlightColour(KVSColour{49, 139, 119, 255});
    RecordingDrawContext dc;
    grid->draw(&dc);

    const auto strings = dc.callsOf(DrawOp::drawString);
    ASSERT_EQ(strings.size(), 7u); // six cells, then the selected one again
    EXPECT_EQ(strings[0].text, "00. Cell txt");
    EXPECT_EQ(strings[0].rect, (KVSRect{9, 3, 199, 25}));
    EXPECT_EQ(strings[0].fontColour, (KVSColour{184, 184, 184, 255}));
    EXPECT_EQ(strings[5].text, "05. Cell txt");
    EXPECT_EQ(strings[6].text, "02. Cell txt");
    EXPECT_EQ(strings[6].fontColour, (KVSColour{245, 246, 249, 255}));
    const auto polygons = dc.callsOf(DrawOp::drawPolygon);
    ASSERT_FALSE(polygons.empty());
    EXPECT_EQ(polygons[0].fillColour, (KVSColour{49, 139, 119, 255}));

    // Ten shading lines, darkest at the edges.
    const auto lines = dc.callsOf(DrawOp::drawLine);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0].frameColour.alpha, 225);
    EXPECT_DOUBLE_EQ(lines[0].from.y, 0.5);
    EXPECT_DOUBLE_EQ(lines[1].from.y, 124.5);
    EXPECT_EQ(lines[9].frameColour.alpha, 25);
    EXPECT_DOUBLE_EQ(lines[9].from.y, 120.5);
}
