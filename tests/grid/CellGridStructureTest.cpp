// Row and column counts, row insertion and removal, sizes and the font they follow.
#include "GridFixture.h"
#include "platform/runtime/Screen.h"
#include <cmath>
#include <limits>
#include <vector>

namespace {

using StructureTest = gridtest::GridFixture;

// Writes "row.col" into every cell, fixed ones included, so each later check can tell which cell a
// text came from.
void fill(grid::CellGrid& g)
{
    for (int32_t r = 0; r < g.rows(); ++r)
        for (int32_t c = 0; c < g.cols(); ++c)
            g.setTextMatrix(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
}

TEST(CellGridDefaults, NewGridHasTwoByTwoWithOneFixedRowAndColumn)
{
    grid::CellGrid g;
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(g.gridLineWidth(), 1);
    EXPECT_EQ(g.focusRect(), grid::focusLight);
    EXPECT_EQ(g.typeName(), "Grid");
    EXPECT_TRUE(g.redraw());
}

// Shrinking to 4 by 3 and then growing to 10 by 5 keeps only the texts of cells with row below 4
// and column below 3; a dropped cell comes back empty rather than with its old text.
TEST_F(StructureTest, LoweringCountsDropsCellsAndRaisingAddsEmptyOnes)
{
    fill(*grid);
    grid->setRows(4);
    grid->setCols(3);
    grid->setRows(10);
    grid->setCols(5);
    for (int32_t r = 0; r < 10; ++r)
        for (int32_t c = 0; c < 5; ++c) {
            const bool kept = r < 4 && c < 3;
            EXPECT_EQ(grid->textMatrix(r, c), kept ? QStringLiteral("%1.%2").arg(r).arg(c) : QString())
                << r << "," << c;
        }
}

TEST_F(StructureTest, ShrinkingKeepsCellAttributesOnlyOfRemainingCells)
{
    grid->setRow(3);
    grid->setCol(4);
    grid->setCellBackColor(0x00FF00);
    grid->setRow(1);
    grid->setCol(2);
    grid->setCellBackColor(0x0000FF);
    // Dropping to 3 columns loses the green cell at column 4; the red cell at column 2 survives
    // because it stays inside the grid.
    grid->setCols(3);
    grid->setCols(5);
    grid->setRow(3);
    grid->setCol(4);
    EXPECT_EQ(grid->cellBackColor(), 0u);
    grid->setRow(1);
    grid->setCol(2);
    EXPECT_EQ(grid->cellBackColor(), 0x0000FFu);
}

// The cursor left outside the cells moves silently to the nearest cell left; the next write
// of Row or Col raises the cell events from there, LeaveCell first.
TEST_F(StructureTest, ShrinkingBelowTheCurrentCellMovesItSilentlyToTheLastCell)
{
    grid->setRow(8);
    grid->setCol(4);
    log.clear();
    // After the log is cleared, one column leaves only column 0 and three rows leave row 2 as the
    // nearest cell, with no events logged.
    grid->setCols(1);
    grid->setRows(3);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 0);
    EXPECT_EQ(grid->rowSel(), 2);
    EXPECT_EQ(grid->colSel(), 0);
    grid->setRows(5);
    grid->setCols(3);
    // Removing the current row keeps the row number, because row 3 moves up into it.
    grid->removeItem(2);
    EXPECT_EQ(grid->row(), 2) << "the next row took the current row's place";
    grid->removeItem(2);
    grid->removeItem(2); // the last row, current
    EXPECT_EQ(grid->rows(), 2);
    // Removing the current last row moves the cursor up to the new last row, 1.
    EXPECT_EQ(grid->row(), 1);
    EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();

    grid->setCol(1);
    // The first event-raising write logs LeaveCell at (1,0), where the silent moves left the
    // cursor.
    EXPECT_EQ(log, (QStringList{"LeaveCell(1,0)", "EnterCell(1,1)", "RowColChange(1,1)"}));
    log.clear();
    grid->setRows(1);
    // With only the fixed row left, the cursor is on row 0 and still no event is logged.
    EXPECT_EQ(grid->row(), 0);
    EXPECT_EQ(grid->textMatrix(0, 0), "");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(StructureTest, CountTooLargeForMemoryIsOutOfMemoryAndKeepsTheGrid)
{
    // With 1000 columns, the maximum row count cannot be stored; error 7 is raised and the
    // fixture's 10 rows and the new 1000 columns stay usable.
    grid->setCols(1000);
    try {
        grid->setRows(std::numeric_limits<int32_t>::max()); // about 50 TB of cells
        FAIL() << "expected Out of memory";
    } catch (const runtime::RuntimeError& error) {
        EXPECT_EQ(error.number(), 7);
    }
    EXPECT_EQ(grid->rows(), 10);
    grid->setTextMatrix(9, 999, "still usable");
    EXPECT_EQ(grid->textMatrix(9, 999), "still usable");
}

TEST_F(StructureTest, AddItemInsertsTabSeparatedTextsFromColumnZero)
{
    fill(*grid);
    // The item with an index goes in at row 2, and the next two items have no index and are
    // appended; tabs split the text over the columns from 0 on, and fields beyond column 4 are
    // dropped.
    grid->addItem("a\tb\tc", 2);
    grid->addItem("");
    grid->addItem("x\ty\tz\tw\tv\tignored");
    ASSERT_EQ(grid->rows(), 13);
    EXPECT_EQ(grid->textMatrix(2, 0), "a");
    EXPECT_EQ(grid->textMatrix(2, 2), "c");
    EXPECT_EQ(grid->textMatrix(2, 3), "");
    EXPECT_EQ(grid->textMatrix(3, 1), "2.1") << "rows below move down";
    EXPECT_EQ(grid->textMatrix(11, 1), "");
    EXPECT_EQ(grid->textMatrix(12, 4), "v");
}

TEST_F(StructureTest, AddItemAndRemoveItemKeepTheCurrentCellOnItsRowWithoutEvents)
{
    fill(*grid);
    grid->setRow(5);
    grid->setRowHeight(5, 600);
    log.clear();
    // Inserting above row 5 moves the current row to 6 together with its text and its 600-twip
    // height; removing row 1 brings it back to 5, and no events are raised.
    grid->addItem("", 3);
    EXPECT_EQ(grid->row(), 6);
    EXPECT_EQ(grid->text(), "5.1");
    EXPECT_EQ(grid->rowHeight(6), 600);
    grid->removeItem(1);
    EXPECT_EQ(grid->row(), 5);
    EXPECT_EQ(grid->text(), "5.1");
    grid->removeItem(5); // the current row itself: the next row takes its place
    EXPECT_EQ(grid->row(), 5);
    EXPECT_EQ(grid->text(), "6.1");
    EXPECT_EQ(grid->rows(), 9);
    EXPECT_TRUE(log.isEmpty());
}

// Colours set over a row range stay with their cells when rows move, columns change and
// single cells of the range are changed again.
TEST_F(StructureTest, BackColoursTravelWithTheirRows)
{
    grid->setRow(4);
    grid->setCol(1);
    grid->setColSel(4);
    // The colour fills the selection (4, 1) to (4, 4); then fillSingle and a write of 0 reset only
    // column 3.
    grid->setFillStyle(grid::fillRepeat);
    grid->setCellBackColor(0x00FFFF);
    grid->setFillStyle(grid::fillSingle);
    grid->setCol(3);
    grid->setCellBackColor(0); // one cell back to the grid's colour
    // Moves the cursor across the given row and reads each column's back colour.
    const auto colours = [&](int32_t row) {
        std::vector<uint32_t> out;
        for (int32_t c = 0; c < grid->cols(); ++c) {
            grid->setRow(row);
            grid->setCol(c);
            out.push_back(grid->cellBackColor());
        }
        return out;
    };
    const std::vector<uint32_t> painted{0, 0x00FFFF, 0x00FFFF, 0, 0x00FFFF};
    const std::vector<uint32_t> plain(5, 0);
    EXPECT_EQ(colours(4), painted);
    // Inserting at row 2 carries the colours down to row 5 and leaves row 4 plain; removing row 1
    // brings them back to row 4.
    grid->addItem("", 2);
    EXPECT_EQ(colours(5), painted);
    EXPECT_EQ(colours(4), plain);
    grid->removeItem(1);
    EXPECT_EQ(colours(4), painted);
    // The two new columns start uncoloured, and the old colours keep their columns.
    grid->setCols(7);
    EXPECT_EQ(colours(4), (std::vector<uint32_t>{0, 0x00FFFF, 0x00FFFF, 0, 0x00FFFF, 0, 0}));
    grid->setRows(4);
    grid->setRows(10);
    EXPECT_EQ(colours(4), std::vector<uint32_t>(7, 0)) << "a dropped row comes back without colours";
}

TEST_F(StructureTest, RemovingTheLastRowsClampsTheCursor)
{
    // Removing the current last row clamps the cursor to the new last row, and the cursor ends on
    // the fixed row 0 when only that row is left.
    resetGrid(3, 3);
    grid->setRow(2);
    grid->removeItem(2);
    EXPECT_EQ(grid->row(), 1);
    grid->removeItem(1);
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(grid->row(), 0);
}

TEST_F(StructureTest, SizesRoundToWholeTwipsAndMinusOneRestoresTheDefault)
{
    // The defaults are read before any change so that writing -1 can be checked against them.
    const double defaultWidth = grid->colWidth(2);
    const double defaultHeight = grid->rowHeight(2);
    grid->setColWidth(2, 1234.5);
    // 300.5 rounds to 300, the even neighbour, just as 1234.5 rounds to 1234.
    grid->setRowHeight(2, 300.5);
    EXPECT_EQ(grid->colWidth(2), 1234); // halves to even
    EXPECT_EQ(grid->rowHeight(2), 300);
    grid->setColWidth(2, 0);
    EXPECT_EQ(grid->colWidth(2), 0) << "zero-width columns hide";
    grid->setColWidth(2, -1);
    grid->setRowHeight(2, -1);
    EXPECT_EQ(grid->colWidth(2), defaultWidth);
    EXPECT_EQ(grid->rowHeight(2), defaultHeight);
}

TEST_F(StructureTest, RowHeightMinRaisesEveryLowerRow)
{
    // The minimum raises rows set lower, the fixed row 0 among them; a height set above it
    // afterwards is kept.
    grid->setRowHeight(3, 100);
    grid->setRowHeightMin(400);
    EXPECT_EQ(grid->rowHeight(3), 400);
    EXPECT_EQ(grid->rowHeight(0), 400);
    grid->setRowHeight(4, 800);
    EXPECT_EQ(grid->rowHeight(4), 800);
}

TEST_F(StructureTest, DefaultRowHeightFollowsTheSharedFontObject)
{
    auto font = automation::Font::create(QStringLiteral("DejaVu Sans"), 8.25);
    // The grid holds the same Font object, so resizing it changes the default row height, which
    // stays a whole number of pixels.
    grid->setFont(font);
    EXPECT_EQ(grid->font().get(), font.get()) << "shared by reference";
    const double small = grid->rowHeight(1);
    EXPECT_GT(small, 0);
    EXPECT_EQ(std::fmod(small, runtime::twipsPerPixelY()), 0.0) << "whole pixels";
    font->setSize(20);
    EXPECT_GT(grid->rowHeight(1), small * 1.5);
    grid->setRowHeight(2, 300);
    EXPECT_EQ(grid->rowHeight(2), 300) << "a set height does not follow the font";

    auto other = automation::Font::create(QStringLiteral("DejaVu Sans"), 8.25);
    // A new font stops the old one's size changes from reaching the grid's default height.
    grid->setFont(other);
    EXPECT_EQ(grid->rowHeight(1), small);
    font->setSize(30); // the old font no longer reaches the grid
    EXPECT_EQ(grid->rowHeight(1), small);
}

TEST_F(StructureTest, FontOutlivesTheGridSafely)
{
    auto font = automation::Font::create(QStringLiteral("DejaVu Sans"), 9.75);
    grid->setFont(font);
    // The grid is destroyed while the caller still holds its font, and the font is then resized.
    grid.reset();
    font->setSize(12); // no listener of a destroyed grid is called
    EXPECT_EQ(font->size(), 12);
}

TEST_F(StructureTest, ColumnAlignmentIsStoredPerColumn)
{
    grid->setColAlignment(1, grid::alignLeftCenter);
    grid->setColAlignment(2, grid::alignRightCenter);
    EXPECT_EQ(grid->colAlignment(1), 1);
    EXPECT_EQ(grid->colAlignment(2), 7);
    // A column whose alignment was never set reads as alignGeneral.
    EXPECT_EQ(grid->colAlignment(3), grid::alignGeneral);
}

} // namespace
