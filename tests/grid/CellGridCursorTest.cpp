// The current cell, the selection and the events that their writes raise.
#include "GridFixture.h"
#include "platform/runtime/RuntimeError.h"
#include <QScrollBar>
#include <array>

namespace {

using gridtest::GridFixture;
using CursorTest = GridFixture;

// The fixture starts at cell (1,1). Each write raises LeaveCell for the old cell, EnterCell for
// the new one and RowColChange last, and all three come before the setter returns.
TEST_F(CursorTest, WriteThatChangesTheCellRaisesLeaveThenEnterAndRowColChangeBeforeReturning)
{
    grid->setRow(3);
    EXPECT_EQ(log, QStringList({"LeaveCell(1,1)", "EnterCell(3,1)", "RowColChange(3,1)"}));
    log.clear();
    grid->setCol(4);
    EXPECT_EQ(log, QStringList({"LeaveCell(3,1)", "EnterCell(3,4)", "RowColChange(3,4)"}));
}

// Row is already 1, so the write raises no events. It still pulls RowSel and ColSel back from 6
// and 3 to the current cell (1,1).
TEST_F(CursorTest, WriteOfTheSameCellRaisesNothingButCollapsesTheSelection)
{
    grid->setRowSel(6);
    grid->setColSel(3);
    EXPECT_TRUE(log.isEmpty()) << "selection writes raise nothing";
    grid->setRow(1);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(grid->rowSel(), 1);
    EXPECT_EQ(grid->colSel(), 1);
}

// Writing Col 2 while the row stays 1 collapses the selection corner (8,4) to (1,2).
TEST_F(CursorTest, WriteCollapsesTheSelectionToTheNewCell)
{
    grid->setRowSel(8);
    grid->setColSel(4);
    grid->setCol(2);
    EXPECT_EQ(grid->rowSel(), 1);
    EXPECT_EQ(grid->colSel(), 2);
}

// Row 0 and column 0 are the fixed ones. A program write may make them current, and no SelChange
// follows.
TEST_F(CursorTest, FixedCellsCanBeMadeCurrent)
{
    grid->setCol(0);
    grid->setRow(0);
    EXPECT_EQ(grid->row(), 0);
    EXPECT_EQ(grid->col(), 0);
    EXPECT_FALSE(log.contains("SelChange(0,0)"));
}

TEST_F(CursorTest, ProgramWritesNeverRaiseSelChange)
{
    grid->setRow(2);
    grid->setCol(3);
    grid->setRowSel(5);
    grid->setColSel(1);
    for (const QString& entry : log)
        EXPECT_FALSE(entry.startsWith("SelChange")) << entry.toStdString();
}

// Writing Row from inside EnterCell starts a fresh change. The outer write never raises its
// RowColChange, and only the inner move's RowColChange, for (5,1), appears.
TEST_F(CursorTest, HandlerMovingTheCellAgainTakesOverTheWrite)
{
    grid->events.EnterCell = [this] {
        log << at("EnterCell");
        if (grid->row() == 3)
            grid->setRow(5); // redirect, as a host skipping a row would
    };
    grid->setRow(3);
    EXPECT_EQ(grid->row(), 5);
    EXPECT_EQ(log, QStringList({"LeaveCell(1,1)", "EnterCell(3,1)", "LeaveCell(3,1)", "EnterCell(5,1)",
                                "RowColChange(5,1)"}));
}

TEST_F(CursorTest, HandlerShrinkingTheGridUnderTheWriteGetsAnErrorNotACrash)
{
    // LeaveCell shrinks the grid to 2 rows while the move to row 8 is under way. The write must
    // then fail with 381 rather than land on a row that is gone, leaving the cell at (1,1) and the
    // new row count in place.
    grid->events.LeaveCell = [this] { grid->setRows(2); };
    try {
        grid->setRow(8);
        FAIL() << "expected an error";
    } catch (const runtime::RuntimeError& error) {
        EXPECT_EQ(error.number(), 381);
    }
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->rows(), 2);
}

TEST_F(CursorTest, HandlersCanWriteCellsWhileTheCellChanges)
{
    // LeaveCell still sees the old cell (1,1) as current and RowColChange already sees the new one
    // (2,1), so the two handlers write to different cells.
    grid->events.LeaveCell = [this] { grid->setTextMatrix(grid->row(), grid->col(), "left"); };
    grid->events.RowColChange = [this] { grid->setTextMatrix(grid->row(), grid->col(), "entered"); };
    grid->setRow(2);
    EXPECT_EQ(grid->textMatrix(1, 1), "left");
    EXPECT_EQ(grid->textMatrix(2, 1), "entered");
}

TEST_F(CursorTest, FillStyleRepeatWritesReachTheWholeSelectionAndSingleOnlyTheCurrentCell)
{
    grid->setRow(2);
    grid->setCol(1);
    grid->setColSel(3);
    grid->setRowSel(3);
    grid->setFillStyle(grid::fillRepeat);
    grid->setCellBackColor(0x0000FF);
    grid->setText("x");
    grid->setFillStyle(grid::fillSingle);
    grid->setCellPicture(QPixmap(4, 4));

    // The scan covers rows 1–4 and columns 0–4, so it also checks cells outside the selection,
    // which must keep their defaults.
    for (int32_t r = 1; r <= 4; ++r)
        for (int32_t c = 0; c <= 4; ++c) {
            const bool inside = r >= 2 && r <= 3 && c >= 1 && c <= 3;
            SCOPED_TRACE(testing::Message() << r << "," << c);
            grid->setRow(r);
            grid->setCol(c);
            EXPECT_EQ(grid->cellBackColor(), inside ? 0x0000FFu : 0u);
            EXPECT_EQ(grid->textMatrix(r, c), inside ? "x" : "");
            EXPECT_EQ(!grid->cellPicture().isNull(), r == 2 && c == 1);
        }
}

TEST_F(CursorTest, CellPictureAlignmentIsKeptPerCell)
{
    grid->setCellPictureAlignment(grid::alignRightBottom); // before the picture, as well as after
    grid->setCellPicture(QPixmap(4, 4));
    EXPECT_EQ(grid->cellPictureAlignment(), grid::alignRightBottom);
    grid->setRow(2);
    // The alignment is stored with cell (1,1), so row 2 reads back its own default, centre-centre.
    EXPECT_EQ(grid->cellPictureAlignment(), grid::alignCenterCenter);
}

TEST_F(CursorTest, TopRowWriteThatMovesTheViewRaisesScrollAndKeepsTheCell)
{
    // With 200 rows the view can scroll. A TopRow write raises one Scroll and leaves Row at 1, and
    // writing the same top again raises nothing.
    resetGrid(200, 3);
    grid->setTopRow(50);
    EXPECT_EQ(grid->topRow(), 50);
    EXPECT_EQ(log, QStringList({"Scroll top 50"}));
    EXPECT_EQ(grid->row(), 1);
    log.clear();
    grid->setTopRow(50);
    EXPECT_TRUE(log.isEmpty()) << "no move, no Scroll";
}

TEST_F(CursorTest, TopRowPastTheLastScrollPositionStopsThere)
{
    resetGrid(200, 3);
    // 199 is clamped to the last top that still fills the view, which at the fixture's size lies
    // between 150 and 199. Any value below that limit is then taken as given.
    grid->setTopRow(199);
    const int32_t last = grid->topRow();
    EXPECT_LT(last, 199) << "the view stays full of rows";
    EXPECT_GT(last, 150);
    grid->setTopRow(last - 1);
    EXPECT_EQ(grid->topRow(), last - 1);
}

// The scroll bars and the last scroll position follow a row's new height wherever the row
// lies: in view, between the view and the end, or among the last rows. Each state is checked
// against the one a full recomputation (a resize of the view) gives.
TEST_F(CursorTest, ScrollBarsFollowEveryRowHeightChange)
{
    resetGrid(200, 3);
    auto* area = static_cast<QAbstractScrollArea*>(grid->view());
    // Bundles the bar's maximum, page step and value with TopRow, so the incremental and
    // recomputed states compare as one array.
    const auto state = [&] {
        const QScrollBar* bar = area->verticalScrollBar();
        return std::array{bar->maximum(), bar->pageStep(), bar->value(), grid->topRow()};
    };
    const auto recomputed = [&] {
        // Resizing by one pixel and back makes the view redo its layout from scratch, which gives
        // the reference state.
        area->resize(400, 301);
        area->resize(400, 300);
        return state();
    };
    // Rows on both edges of the view and of the last scroll position, and between them.
    for (const int32_t top : {1, 120}) {
        grid->setTopRow(top);
        const int32_t inView = area->verticalScrollBar()->pageStep();
        // TopRow is the bar value plus one (value 20 shows TopRow 21 in the input tests), so
        // maximum + 1 is the last top row.
        const int32_t lastTop = area->verticalScrollBar()->maximum() + 1;
        // The rows probed are the first and last visible row, the row just past the view, a middle
        // row, the rows around the last top, and the last row, 199.
        for (const int32_t row : {top, top + inView - 1, top + inView, 100, lastTop - 2, lastTop - 1, lastTop, 199}) {
            // 15 twips shrinks the row and 3000 grows it. -1 is accepted here, unlike -5, and is
            // written after each check before the next case.
            for (const double twips : {15.0, 3000.0}) {
                grid->setTopRow(top);
                grid->setRowHeight(row, twips);
                const auto incremental = state();
                EXPECT_EQ(incremental, recomputed()) << "top " << top << ", row " << row << ", height " << twips;
                grid->setRowHeight(row, -1);
            }
        }
    }
    grid->setTopRow(180);
    grid->setRowHeight(190, 4000); // the tail grows: the last scroll position moves down
    EXPECT_EQ(state(), recomputed());
}

// Each bar shows exactly while its content overflows the view, from the change that makes it
// so, without waiting for a resize or the event loop; hiding a bar gives its room back.
TEST_F(CursorTest, ScrollBarsAppearAndGoWithTheContentAtOnce)
{
    // A 2×2 grid fits the view, so neither bar shows, and fullHeight is the viewport's height with
    // no horizontal bar.
    resetGrid(2, 2);
    auto* area = static_cast<QAbstractScrollArea*>(grid->view());
    const auto bars = [&] {
        return std::pair{area->verticalScrollBar()->isVisible(), area->horizontalScrollBar()->isVisible()};
    };
    ASSERT_EQ(bars(), std::pair(false, false));
    const int fullHeight = area->viewport()->height();

    grid->setRows(200);
    EXPECT_EQ(bars(), std::pair(true, false)) << "rows beyond the view";
    // Each check runs straight after its call, with no event processing in between. 50 more empty
    // rows still need only the vertical bar.
    for (int i = 0; i < 50; ++i)
        grid->addItem(QString());
    EXPECT_EQ(bars(), std::pair(true, false));
    grid->setCols(40);
    EXPECT_EQ(bars(), std::pair(true, true)) << "columns beyond the view";
    // The horizontal bar takes its height from the viewport, and hiding it must give that height
    // back exactly.
    EXPECT_LT(area->viewport()->height(), fullHeight);

    grid->setRows(2);
    grid->setCols(2);
    EXPECT_EQ(bars(), std::pair(false, false)) << "nothing left to scroll";
    EXPECT_EQ(area->viewport()->height(), fullHeight);

    // The last row can be reached with the bar alone.
    grid->setRows(200);
    // With the bar at its maximum, row 199 must fall within the pageStep rows that start at
    // TopRow.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    EXPECT_GE(grid->topRow() + area->verticalScrollBar()->pageStep() - 1, 199);
}

TEST_F(CursorTest, ReadingTheCellRectangleBringsTheCellIntoView)
{
    // Row 120 is off screen after the write, which does not scroll. Reading CellTop scrolls once
    // to bring it into view.
    resetGrid(200, 3);
    grid->setRow(120);
    EXPECT_EQ(grid->topRow(), 1) << "a Row write does not scroll";
    EXPECT_TRUE(log.filter("Scroll").isEmpty());
    const double top = grid->cellTop();
    EXPECT_EQ(log.filter("Scroll").size(), 1);
    EXPECT_GT(grid->topRow(), 1);
    // The rectangle then lies below the fixed row 0 and inside the grid's height. CellLeft equals
    // the fixed column's width because column 1 follows it directly.
    EXPECT_GE(top, grid->rowHeight(0));
    EXPECT_LE(top + grid->cellHeight(), grid->height());
    EXPECT_EQ(grid->cellHeight(), grid->rowHeight(120));
    EXPECT_EQ(grid->cellLeft(), grid->colWidth(0));
    EXPECT_EQ(grid->cellWidth(), grid->colWidth(1));
}

// Bringing the current cell into view scrolls only as far as it takes, once, and only when the
// cell is not shown; the fixed row and column are always shown.
TEST_F(CursorTest, BringingTheCurrentCellIntoViewScrollsAsLittleAsItTakes)
{
    struct Case {
        const char* what;
        int32_t top, left; // the view before
        int32_t row, col;  // the current cell
        bool scrolls;
        int32_t topAfter, leftAfter; // -1: wherever the cell ends whole in view
    };
    // Each case starts on a new 200×30 grid. The header-row and marker-column cases keep the view
    // at (100,20), since row 0 and column 0 are shown at any scroll.
    const Case cases[] = {
        {"in view", 1, 1, 3, 2, false, 1, 1},
        {"below the view", 1, 1, 150, 2, true, -1, 1},
        {"right of the view", 1, 1, 3, 25, true, 1, -1},
        {"below and right", 1, 1, 120, 20, true, -1, -1},
        {"above the view", 100, 1, 50, 2, true, 50, 1},
        {"left of the view", 1, 20, 3, 4, true, 1, 4},
        {"the header row", 100, 20, 0, 22, false, 100, 20},
        {"the marker column", 100, 20, 105, 0, false, 100, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGrid(200, 30);
        grid->setTopRow(c.top);
        grid->setLeftCol(c.left);
        grid->setRow(c.row);
        grid->setCol(c.col);
        log.clear();
        grid->bringCurrentCellIntoView();
        EXPECT_EQ(log.filter("Scroll").size(), c.scrolls ? 1 : 0);
        // The cell ends inside the view: its rectangle is read without a further scroll. A cell
        // that the view had to come down or right to stands at its far edge.
        const QWidget* viewport = static_cast<QAbstractScrollArea*>(grid->view())->viewport();
        // The viewport's size converted to twips, the unit the cell rectangle is read in.
        const double height = runtime::twipsFromPixelsY(viewport->height());
        const double width = runtime::twipsFromPixelsX(viewport->width());
        EXPECT_LE(grid->cellTop() + grid->cellHeight(), height);
        EXPECT_LE(grid->cellLeft() + grid->cellWidth(), width);
        if (c.topAfter >= 0) {
            EXPECT_EQ(grid->topRow(), c.topAfter);
        } else {
            // The view came down only as far as needed: had it started one row higher, at TopRow −
            // 1, the cell's bottom would fall past the view.
            EXPECT_GT(grid->cellTop() + grid->cellHeight() + grid->rowHeight(grid->topRow() - 1), height);
        }
        if (c.leftAfter >= 0) {
            EXPECT_EQ(grid->leftCol(), c.leftAfter);
        } else {
            EXPECT_GT(grid->cellLeft() + grid->cellWidth() + grid->colWidth(grid->leftCol() - 1), width);
        }
        EXPECT_EQ(log.filter("Scroll").size(), c.scrolls ? 1 : 0) << "reading the rectangle scrolled again";
        // The cell is now in view, so a repeat call must not scroll.
        grid->bringCurrentCellIntoView();
        EXPECT_EQ(log.filter("Scroll").size(), c.scrolls ? 1 : 0) << "a second call scrolled again";
    }
}

// One bad call: its label for the trace, the call itself, and the error number it must raise.
struct BadIndex {
    const char* what;
    std::function<void(grid::CellGrid&)> call;
    int32_t number;
};

TEST_F(CursorTest, OutOfRangeArgumentsRaiseClearErrors)
{
    // On the fixture's 10×5 grid, indexes out of range raise 381 and bad values raise 380, while a
    // Font of nothing raises 91. AddItem accepts indexes 1 to 10, and RemoveItem refuses the fixed
    // row 0 and index 10.
    const BadIndex cases[] = {
        {"Row -1", [](auto& g) { g.setRow(-1); }, 381},
        {"Row = Rows", [](auto& g) { g.setRow(10); }, 381},
        {"Col = Cols", [](auto& g) { g.setCol(5); }, 381},
        {"RowSel", [](auto& g) { g.setRowSel(10); }, 381},
        {"ColSel", [](auto& g) { g.setColSel(-1); }, 381},
        {"TopRow 0", [](auto& g) { g.setTopRow(0); }, 381},
        {"LeftCol 5", [](auto& g) { g.setLeftCol(5); }, 381},
        {"TextMatrix read", [](auto& g) { (void)g.textMatrix(10, 0); }, 381},
        {"TextMatrix write", [](auto& g) { g.setTextMatrix(0, 5, "x"); }, 381},
        {"ColWidth col", [](auto& g) { (void)g.colWidth(-1); }, 381},
        {"RowHeight row", [](auto& g) { g.setRowHeight(10, 300); }, 381},
        {"ColAlignment col", [](auto& g) { g.setColAlignment(7, 1); }, 381},
        {"AddItem index 0", [](auto& g) { g.addItem("", 0); }, 381},
        {"AddItem past end", [](auto& g) { g.addItem("", 11); }, 381},
        {"RemoveItem fixed", [](auto& g) { g.removeItem(0); }, 381},
        {"RemoveItem = Rows", [](auto& g) { g.removeItem(10); }, 381},
        {"Rows 0", [](auto& g) { g.setRows(0); }, 380},
        {"Cols -3", [](auto& g) { g.setCols(-3); }, 380},
        {"ColWidth -2", [](auto& g) { g.setColWidth(1, -2); }, 380},
        {"RowHeight -5", [](auto& g) { g.setRowHeight(1, -5); }, 380},
        {"RowHeightMin -1", [](auto& g) { g.setRowHeightMin(-1); }, 380},
        {"ColAlignment 10", [](auto& g) { g.setColAlignment(1, 10); }, 380},
        {"PictureAlignment 9", [](auto& g) { g.setCellPictureAlignment(9); }, 380},
        {"FillStyle 2", [](auto& g) { g.setFillStyle(2); }, 380},
        {"GridLineWidth -1", [](auto& g) { g.setGridLineWidth(-1); }, 380},
        {"FocusRect 3", [](auto& g) { g.setFocusRect(3); }, 380},
        {"BackColor bad system index", [](auto& g) { g.setBackColor(0x80000099u); }, 380},
        {"CellBackColor bad high byte", [](auto& g) { g.setCellBackColor(0x01000000u); }, 380},
        {"Font nothing", [](auto& g) { g.setFont({}); }, 91},
    };
    for (const BadIndex& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.call(*grid);
            ADD_FAILURE() << "no error";
        } catch (const runtime::RuntimeError& error) {
            EXPECT_EQ(error.number(), c.number);
            EXPECT_FALSE(error.description().isEmpty());
        }
    }
    // No failed call may change the grid's size or current cell, or raise an event.
    EXPECT_EQ(grid->rows(), 10);
    EXPECT_EQ(grid->cols(), 5);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
