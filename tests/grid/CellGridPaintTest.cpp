// What the grid draws: back colours, the cell picture, and only the cells in view.
#include "GridFixture.h"
#include "platform/grid/OleColor.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

using PaintTest = gridtest::GridFixture;

// Grabbing the viewport renders it, so the cost tests call this to make the grid paint before they
// read lastPaintStats.
QImage shot(grid::CellGrid& g)
{
    return static_cast<QAbstractScrollArea*>(g.view())->viewport()->grab().toImage();
}

// The pixel rectangle of a visible cell in the viewport (top row 1, left col 1).
QRect cellRect(grid::CellGrid& g, int32_t row, int32_t col)
{
    // Adds up the pixel widths of the columns left of col and the heights of the rows above row,
    // converting each twips size on its own, so it matches the drawing only while the view is
    // unscrolled.
    int x = 0, y = 0;
    for (int32_t c = 0; c < col; ++c)
        x += runtime::pixelsFromTwipsX(g.colWidth(c));
    for (int32_t r = 0; r < row; ++r)
        y += runtime::pixelsFromTwipsY(g.rowHeight(r));
    return {x, y, runtime::pixelsFromTwipsX(g.colWidth(col)), runtime::pixelsFromTwipsY(g.rowHeight(row))};
}

TEST_F(PaintTest, PaintedRowShowsItsBackColourAndOtherRowsTheGridColour)
{
    // With no focus rectangle and the cursor moved back to row 1 before the shot, the sampled
    // centres of row 3 show only the fill.
    grid->setFocusRect(grid::focusNone);
    grid->setRow(3);
    grid->setCol(1);
    grid->setColSel(4);
    // Under fillRepeat the colour write covers the selection from (3, 1) to (3, 4); fillSingle is
    // restored so later writes reach one cell.
    grid->setFillStyle(grid::fillRepeat);
    grid->setCellBackColor(0x00FFFF); // yellow, as 0x00BBGGRR
    grid->setFillStyle(grid::fillSingle);
    grid->setRow(1);

    const QImage image = shot(*grid);
    for (int32_t c = 1; c <= 4; ++c) {
        const QPoint inside = cellRect(*grid, 3, c).center();
        EXPECT_EQ(image.pixelColor(inside), QColor(255, 255, 0)) << "column " << c;
    }
    // Cell (2, 2) was never coloured and shows backColor, while the fixed cell (3, 0) lies outside
    // the painted columns and shows backColorFixed.
    EXPECT_EQ(image.pixelColor(cellRect(*grid, 2, 2).center()), grid::colorFromOle(grid->backColor()));
    EXPECT_EQ(image.pixelColor(cellRect(*grid, 3, 0).center()), grid::colorFromOle(grid->backColorFixed()));
}

TEST_F(PaintTest, CellPictureIsDrawnCentredWhereSet)
{
    QPixmap marker(7, 7);
    marker.fill(QColor(200, 0, 0));
    grid->setRow(4);
    grid->setCol(0);
    grid->setCellPicture(marker);
    grid->setCellPictureAlignment(grid::alignCenterCenter);
    grid->setRow(1);
    grid->setCol(1);

    const QImage image = shot(*grid);
    const QRect marked = cellRect(*grid, 4, 0).adjusted(0, 0, -1, -1); // less the grid line
    EXPECT_EQ(image.pixelColor(marked.center()), QColor(200, 0, 0));
    // One pixel in from the corner lies outside a 7 by 7 picture centred in a larger cell, so red
    // there would mean the picture filled the cell.
    EXPECT_NE(image.pixelColor(marked.topLeft() + QPoint(1, 1)), QColor(200, 0, 0)) << "only the picture's area";
    EXPECT_NE(image.pixelColor(cellRect(*grid, 5, 0).center()), QColor(200, 0, 0));
}

TEST_F(PaintTest, TextIsDrawnInTheCell)
{
    grid->setFocusRect(grid::focusNone);
    const QImage blank = shot(*grid);
    grid->setTextMatrix(2, 2, "WWWW");
    const QImage written = shot(*grid);
    const QRect cell = cellRect(*grid, 2, 2);
    // The written cell's pixels change while its neighbour's stay the same, so the text stays
    // inside (2, 2).
    EXPECT_NE(written.copy(cell), blank.copy(cell));
    EXPECT_EQ(written.copy(cellRect(*grid, 2, 3)), blank.copy(cellRect(*grid, 2, 3)));
}

TEST_F(PaintTest, PaintCostFollowsTheViewNotTheRowCount)
{
    // The same 400 by 300 view over 100 rows and over a million rows paints the same number of
    // cells and stops at the same last row.
    resetGrid(100, 5);
    (void)shot(*grid);
    const auto hundred = grid->lastPaintStats();

    resetGrid(1'000'000, 5);
    (void)shot(*grid);
    const auto million = grid->lastPaintStats();
    EXPECT_EQ(million.cellsPainted, hundred.cellsPainted);
    EXPECT_EQ(million.lastRow, hundred.lastRow);
    EXPECT_LT(million.lastRow, 30);

    grid->setTopRow(999'000);
    (void)shot(*grid);
    const auto scrolled = grid->lastPaintStats();
    EXPECT_EQ(scrolled.firstRow, 999'000);
    EXPECT_EQ(scrolled.cellsPainted, hundred.cellsPainted);
}

TEST_F(PaintTest, TopRowMovesWhatIsDrawn)
{
    resetGrid(100, 3);
    grid->setTopRow(40);
    (void)shot(*grid);
    EXPECT_EQ(grid->lastPaintStats().firstRow, 40);
}

TEST(OleColor, MapsPlainAndSystemColours)
{
    // Red sits in the low byte, then green, then blue: 0x00FF8000 gives red 0, green 0x80 and blue
    // 0xFF, and oleFromColor packs them the other way.
    EXPECT_EQ(grid::colorFromOle(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(grid::colorFromOle(0x00FF8000), QColor(0, 0x80, 0xFF));
    EXPECT_EQ(grid::oleFromColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(grid::colorFromOle(grid::sysInfoBackground), palette.color(QPalette::ToolTipBase));
    EXPECT_EQ(grid::colorFromOle(grid::sysInfoText), palette.color(QPalette::ToolTipText));
    EXPECT_EQ(grid::colorFromOle(grid::sysWindowBackground), palette.color(QPalette::Base));
    EXPECT_EQ(grid::colorFromOle(grid::sysButtonFace), palette.color(QPalette::Button));
    // Two values outside the mapped set give an invalid QColor.
    EXPECT_FALSE(grid::colorFromOle(0x80000019).isValid());
    EXPECT_FALSE(grid::colorFromOle(0x01000000).isValid());
}

} // namespace
