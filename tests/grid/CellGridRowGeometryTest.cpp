// Row positions, scrolling and hit testing come from cumulative row heights; these check them
// against the rows' own heights after height changes, insertions and removals.
#include "GridFixture.h"
#include <QApplication>
#include <QMouseEvent>

namespace {

class RowGeometryTest : public gridtest::GridFixture {
protected:
    int px(int32_t r) const { return runtime::pixelsFromTwipsY(grid->rowHeight(r)); }
    int available() const { return viewport()->height() - px(0); }
    QWidget* viewport() const { return static_cast<QAbstractScrollArea*>(grid->view())->viewport(); }

    // Pixels from the top of scrollable row `from` to the top of row `to`.
    int span(int32_t from, int32_t to) const
    {
        int y = 0;
        for (int32_t r = from; r < to; ++r)
            y += px(r);
        return y;
    }

    // The last scroll position: the top row from which the rows to the end fit in the view.
    int32_t lastTop() const
    {
        int32_t top = grid->rows() - 1;
        while (top > 1 && span(top - 1, grid->rows()) <= available())
            --top;
        return top;
    }

    // Heights that vary from row to row, with a hidden (0 high) row among them.
    void varyHeights()
    {
        for (int32_t r = 1; r < grid->rows(); ++r)
            grid->setRowHeight(r, r % 7 == 3 ? 0 : 150 + (r % 5) * 90);
    }

    // Every row from `first` on: made current, it lies in the view where its height puts it.
    void expectRowsInPlace(int32_t first, int32_t step)
    {
        for (int32_t r = first; r < grid->rows(); r += step) {
            const int32_t before = grid->topRow();
            grid->setRow(r);
            const double top = grid->cellTop(); // scrolls the row into view first
            const int32_t t = grid->topRow();
            ASSERT_LE(t, r) << r;
            EXPECT_EQ(top, runtime::twipsFromPixelsY(px(0) + span(t, r))) << r;
            EXPECT_LE(span(t, r + 1), std::max(available(), px(r))) << r; // it ends inside the view
            if (t > before && px(r) <= available()) {
                EXPECT_GT(span(t - 1, r + 1), available()) << r; // a scroll down went no further than needed
            }
        }
    }

    void clickAt(int y)
    {
        const QPoint pos(runtime::pixelsFromTwipsX(grid->colWidth(0)) + 5, y);
        QMouseEvent press(QEvent::MouseButtonPress, pos, viewport()->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, viewport()->mapToGlobal(pos), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &release);
    }
};

TEST_F(RowGeometryTest, RowsLieWhereTheirHeightsPutThemAfterEveryKindOfChange)
{
    resetGrid(300, 3);
    varyHeights();
    expectRowsInPlace(1, 13);

    // Heights change above, inside and below the view; rows come and go.
    grid->setRow(1);
    grid->setTopRow(120);
    for (int32_t r : {2, 119, 121, 125, 299})
        grid->setRowHeight(r, 600);
    grid->setRowHeightMin(100);
    expectRowsInPlace(100, 11);
    grid->insertRows(40, 25);
    grid->setRowHeights(40, 64, 420);
    grid->addItem(QString(), 10);
    grid->removeItem(200);
    grid->removeItem(1);
    expectRowsInPlace(1, 17);

    grid->setTopRow(grid->rows() - 1);
    EXPECT_EQ(grid->topRow(), lastTop());
}

TEST_F(RowGeometryTest, LastScrollPositionKeepsTheLastRowWhenItAloneOverfillsTheView)
{
    resetGrid(50, 3);
    varyHeights();
    grid->setRowHeight(49, 20000);
    grid->setTopRow(49);
    EXPECT_EQ(grid->topRow(), 49);
    grid->setRowHeight(49, 200);
    grid->setTopRow(49);
    EXPECT_EQ(grid->topRow(), lastTop());
}

TEST_F(RowGeometryTest, AClickFindsTheRowUnderTheMouseFarDownTheGrid)
{
    resetGrid(5000, 3);
    varyHeights();
    grid->setTopRow(4000);
    const int32_t top = grid->topRow();
    int y = px(0);
    for (int32_t r = top; y + px(r) < viewport()->height(); ++r) {
        if (px(r) > 0) {
            clickAt(y + px(r) - 1); // the band's last pixel line
            EXPECT_EQ(grid->row(), r);
            EXPECT_EQ(grid->topRow(), top);
        }
        y += px(r);
    }
}

TEST_F(RowGeometryTest, InsertingManyRowsLeavesTheGridAsInsertingThemOneByOne)
{
    const auto filled = [](grid::CellGrid& g) {
        g.setRows(8);
        g.setCols(3);
        for (int32_t r = 0; r < 8; ++r) {
            g.setTextMatrix(r, 1, QStringLiteral("r%1").arg(r));
            g.setRowHeight(r, 200 + r * 10);
        }
        g.setRow(5);
        g.setCol(1);
        g.setColSel(2);
        g.setCellBackColor(0xFF);
        g.setRowSel(6);
    };
    grid::CellGrid one;
    grid::CellGrid many;
    filled(one);
    filled(many);
    for (int k = 0; k < 3; ++k)
        one.addItem(QString(), 3);
    many.insertRows(3, 3);
    ASSERT_EQ(many.rows(), one.rows());
    EXPECT_EQ(many.row(), one.row());
    EXPECT_EQ(many.rowSel(), one.rowSel());
    for (int32_t r = 0; r < one.rows(); ++r) {
        EXPECT_EQ(many.textMatrix(r, 1), one.textMatrix(r, 1)) << r;
        EXPECT_EQ(many.rowHeight(r), one.rowHeight(r)) << r;
        one.setRow(r);
        many.setRow(r);
        EXPECT_EQ(many.cellBackColor(), one.cellBackColor()) << r;
    }
    EXPECT_THROW(many.insertRows(0, 1), runtime::RuntimeError);
    EXPECT_THROW(many.insertRows(many.rows() + 1, 1), runtime::RuntimeError);
}

TEST_F(RowGeometryTest, ColouringARowLeavesTheCursorSelectionAndEventsAlone)
{
    grid->setRow(2);
    grid->setCol(1);
    log.clear();
    grid->setRowBackColor(7, 1, 4, 0xFF00);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->rowSel(), 2);
    EXPECT_EQ(grid->fillStyle(), grid::fillSingle);
    grid->setRow(7);
    for (int32_t c = 1; c <= 4; ++c) {
        grid->setCol(c);
        EXPECT_EQ(grid->cellBackColor(), 0xFF00u) << c;
    }
    grid->setCol(0);
    EXPECT_EQ(grid->cellBackColor(), 0u);
    EXPECT_THROW(grid->setRowBackColor(10, 1, 4, 0xFF00), runtime::RuntimeError);
}

} // namespace
