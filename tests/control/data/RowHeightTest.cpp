// RowHeight, GetRowHeight and the visible-rows arithmetic behind scrolling to the last row.
#include "DataGridFixture.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Text.h"

namespace datatest {
namespace {

// The helpers wrap the two dispatch calls under test, so each case reads as its arguments; the
// grid and its cells come from DataGridTest.
class RowHeightTest : public DataGridTest {
protected:
    // Passes the height as a single with two flags; the tests show scaleFont resizes the cell and
    // control fonts, and includeHeader also sets row 0, m_HeaderRowHeight and what GetRowHeight
    // answers for row 0.
    void rowHeight(float height, bool scaleFont, bool includeHeader)
    {
        grid->call(dispid::RowHeight, {Variant(height), Variant::fromBool(scaleFont), Variant::fromBool(includeHeader)});
    }
    // GetRowHeight answers the heights RowHeight stored, not the inner grid's: row 0 gives the
    // header height, data rows give the data height, and a row outside the grid gives 0.
    float stored(int32_t row) { return grid->get(dispid::GetRowHeight, {Variant(row)}).toSingle(); }
};

TEST_F(RowHeightTest, ScalesTheFontsFromTheRowHeight)
{
    // The expected font sizes depend on the pixel size of a twip, so other screens skip rather
    // than fail.
    if (runtime::twipsPerPixelY() != 15)
        GTEST_SKIP() << "the examples assume 15 twips per pixel";
    buildTextColumns(2);
    // Each requested height maps to one font size: 290 twips gives 8.85 and 300 gives 9.35, so 10
    // twips more add half a point.
    const struct { float height; double size; } cases[] = {{290, 8.85}, {300, 9.35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        rowHeight(c.height, true, false);
        EXPECT_NEAR(cells().font()->size(), c.size, 1e-9);
        // The grid is cast to its UserControl base to reach the control's own Font, which must
        // take the same size as the cell font.
        EXPECT_NEAR(static_cast<forms::UserControl&>(g()).Font()->size(), c.size, 1e-9);
        // Scaling the font still leaves the minimum row height at exactly the requested height.
        EXPECT_EQ(cells().rowHeightMin(), c.height);
    }
}

TEST_F(RowHeightTest, HeightOfZeroOrLessChangesNothing)
{
    buildTextColumns(2);
    // Sets a known 300 for the data row, the header row and the minimum height before the refused
    // calls.
    rowHeight(300, false, true);
    const int32_t visible = g().m_VisibleRows;
    g().m_VisibleRows = visible + 7; // a recomputation would show
    // Zero and a negative height are both refused before any field, font, minimum height or
    // visible count changes, even with both flags set.
    for (float height : {0.0f, -15.0f}) {
        rowHeight(height, true, true);
        EXPECT_EQ(g().m_RowHeight, 300);
        EXPECT_EQ(g().m_HeaderRowHeight, 300);
        EXPECT_EQ(cells().rowHeightMin(), 300);
        EXPECT_EQ(g().m_VisibleRows, visible + 7);
    }
}

TEST_F(RowHeightTest, WithoutFlagsOnlyTheDataRowHeightChanges)
{
    buildTextColumns(2);
    rowHeight(300, false, true);
    const double size = cells().font()->size();
    // -99 is a count no recomputation produces, so the last check proves the visible rows were
    // computed again.
    g().m_VisibleRows = -99;
    rowHeight(200, false, false);
    EXPECT_EQ(cells().font()->size(), size);
    // Without includeHeader the inner grid's row 0, the header height and the stored header height
    // all keep 300.
    EXPECT_EQ(cells().rowHeight(0), 300);
    EXPECT_EQ(g().m_HeaderRowHeight, 300);
    EXPECT_EQ(stored(0), 300);
    EXPECT_EQ(cells().rowHeightMin(), 200);
    EXPECT_NE(g().m_VisibleRows, -99);
}

TEST_F(RowHeightTest, GetRowHeightAnswersTheStoredHeights)
{
    buildTextColumns(1);
    giveRows(3);
    rowHeight(240, false, true);
    // This second call has no includeHeader, so row 0 keeps 240 while the data rows answer 330.
    rowHeight(330, false, false);
    cells().setRowHeight(2, 900); // the grid's own height of a row is not what is answered
    // Rows 0 to 3 exist (the header plus three data rows); 4 and -1 lie outside and answer 0
    // rather than failing.
    const struct { int32_t row; float height; } cases[] = {{0, 240}, {1, 330}, {2, 330}, {3, 330}, {4, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(stored(c.row), c.height) << c.row;
}

TEST_F(RowHeightTest, HeaderColumnsWidenToTheirHeaders)
{
    // Only column 1 should widen: column 2 is hidden, column 3 is faContent, and column 4's header
    // is narrower than its width.
    buildColumns({{QStringLiteral("A rather long header"), fcTextBox, {}, false, fcLeft, 0, faHeader, false},
                  {QStringLiteral("Hidden long header"), fcTextBox, {}, true, fcLeft, 0, faHeader, false},
                  {QStringLiteral("Content long header"), fcTextBox, {}, false, fcLeft, 0, faContent, false},
                  {QStringLiteral("x"), fcTextBox, {}, false, fcLeft, 0, faHeader, false}});
    for (int32_t col = 1; col <= 4; ++col)
        cells().setColWidth(col, col == 4 ? 2000 : 300);
    // The header-based widening runs as part of RowHeight, here with neither flag set.
    rowHeight(300, false, false);
    // The expected width is the upper-cased header text measured in the cell font plus 210.
    EXPECT_EQ(cells().colWidth(1),
              g().TextWidth(runtime::upperCase(QStringLiteral("A rather long header")), cells().font()) + 210)
        << "measured in the font the header is painted in";
    EXPECT_EQ(cells().colWidth(2), 300);
    EXPECT_EQ(cells().colWidth(3), 300);
    // A column already wider than its header keeps its width, so widening never narrows.
    EXPECT_EQ(cells().colWidth(4), 2000);
}

TEST_F(RowHeightTest, VisibleRowsFollowTheWorkedExample)
{
    // Grid 3000 twips high, default row 240, header row 240, grid lines 1, data rows 290:
    // (3000 - 240 - 240) / (2 * 1 + 290) = 8.63, rounded 9, less one.
    buildTextColumns(1);
    rowHeight(240, false, true);
    // These asserts pin the inputs of the formula, so a changed fixture fails here rather than as
    // a wrong count.
    ASSERT_EQ(cells().height(), 3000);
    ASSERT_EQ(cells().rowHeight(0), 240);
    ASSERT_EQ(cells().gridLineWidth(), 1);
    // Both heights are written straight into the internals, so GetVisibleRows sees 240 and 290
    // exactly.
    g().m_DefaultRowHeight = 240;
    g().m_RowHeight = 290;
    g().GetVisibleRows();
    EXPECT_EQ(g().m_VisibleRows, 8);
}

TEST_F(RowHeightTest, AZeroRowPitchKeepsTheVisibleRows)
{
    buildTextColumns(1);
    // With no grid lines and a zero data height the divisor 2 * 0 + 0 is 0.
    cells().setGridLineWidth(0);
    g().m_RowHeight = 0;
    g().m_VisibleRows = 5;
    grid->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
    g().GetVisibleRows();
    // The division by zero is trapped: the old count of 5 survives and one ErrInfo reports
    // errDivisionByZero.
    EXPECT_EQ(g().m_VisibleRows, 5);
    ASSERT_EQ(grid->events().count(eventid::ErrInfo), 1);
    EXPECT_EQ(grid->events().last(eventid::ErrInfo)->args[0].toLong(), runtime::errDivisionByZero);
}

TEST_F(RowHeightTest, AHeightTooLargeForTheGridFailsAndKeepsTheLastGoodOne)
{
    buildTextColumns(2);
    rowHeight(300, false, true);
    grid->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
    // 1e10 is more than the inner grid holds: one ErrInfo with errOverflow, and the stored height,
    // m_RowHeight and the minimum stay at 300.
    rowHeight(1e10f, true, true);
    ASSERT_EQ(grid->events().count(eventid::ErrInfo), 1);
    EXPECT_EQ(grid->events().last(eventid::ErrInfo)->args[0].toLong(), runtime::errOverflow);
    EXPECT_EQ(stored(0), 300);
    EXPECT_EQ(g().m_RowHeight, 300);
    EXPECT_EQ(cells().rowHeightMin(), 300);
    // Rows added afterwards take the kept height instead of failing on the refused one.
    grid->put(dispid::AllowAddNew, {Variant::fromBool(true)});
    // Add at 1 with a count of 2 takes Rows from 1 to 3 without a second ErrInfo.
    grid->call(dispid::Add, {Variant(int32_t(1)), Variant(int32_t(2))});
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 1);
    EXPECT_EQ(grid->get(dispid::Rows).toLong(), 3);
    EXPECT_EQ(cells().rowHeight(2), 300);
}

// Each case starts with the top row at 1 and m_SavedTopRow at 0, as the first test confirms.
class VisibleAreaTest : public DataGridTest {
protected:
    void SetUp() override
    {
        DataGridTest::SetUp();
        buildTextColumns(1);
        giveRows(20); // m_Rows 21
    }
};

TEST_F(VisibleAreaTest, NeverScrollsBeforeRowsFitOrWithOneRowOrLess)
{
    // Visible counts of 0 and 1 return False without moving the top row or saving one.
    for (int32_t visible : {0, 1}) {
        g().m_VisibleRows = visible;
        EXPECT_FALSE(g().VisibleArea());
        EXPECT_EQ(cells().topRow(), 1);
        EXPECT_EQ(g().m_SavedTopRow, 0);
    }
    // giveRows sets the count instead of adding, leaving m_Rows at 5.
    giveRows(4);
    g().m_VisibleRows = 8; // 5 - 1 + 2 < 8: everything fits
    EXPECT_FALSE(g().VisibleArea());
}

TEST_F(VisibleAreaTest, ScrollsTheLastRowIntoViewAndKeepsTheTopToGoBackTo)
{
    g().m_VisibleRows = 15; // new top row 21 - 15 + 1 = 7
    EXPECT_TRUE(g().VisibleArea());
    EXPECT_EQ(cells().topRow(), 7);
    EXPECT_EQ(g().m_SavedTopRow, 0); // from top row 1: none

    EXPECT_TRUE(g().VisibleArea()); // already there: still True, and a saved 0 is replaced
    // From top row 7 the saved 0 becomes 6, one above the top.
    EXPECT_EQ(g().m_SavedTopRow, 6);
    EXPECT_TRUE(g().VisibleArea());
    EXPECT_EQ(g().m_SavedTopRow, 6); // a saved top row at or above the new top stays

    cells().setTopRow(8); // one row further: scrolled back up
    // VisibleArea moves the top row back to 7 even though the last row was already in view.
    EXPECT_TRUE(g().VisibleArea());
    EXPECT_EQ(cells().topRow(), 7);
    EXPECT_EQ(g().m_SavedTopRow, 6);

    g().m_SavedTopRow = 9; // below the new top: replaced
    EXPECT_TRUE(g().VisibleArea());
    EXPECT_EQ(g().m_SavedTopRow, 6);
}

} // namespace
} // namespace datatest
