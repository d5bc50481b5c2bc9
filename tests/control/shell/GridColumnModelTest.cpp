// The column model through the dispatch interface: Cols resizing the records, the stored
// definition of a column, ColumnHeader and ColWidth.
#include "tests/control/support/DemoColumns.h"
#include "platform/grid/CellGrid.h"

using namespace HalvernGridCtl;
using namespace hosttest;
using automation::kTrue;

namespace {

// Fixture whose helpers reach the column model only through dispatch puts, then inspect the stored
// records through the grid's internals.
class GridColumnModelTest : public GridHostTest {
protected:
    void setCols(int32_t count) { grid->put(dispid::Cols, {Variant(count)}); }
    void define(int32_t col, const QString& name, int32_t type = fcTextBox, const QString& setting = {},
                bool hide = false, int32_t length = 0, bool useMask = false)
    {
        // The arguments follow CreateColumnDataType's order. Alignment is always fcRight and
        // auto-adjust always faHeader, so a record touched by define differs from a default record
        // by its fcRight alignment.
        grid->put(dispid::CreateColumnDataType, {Variant(col), Variant(name), Variant(type), Variant(setting),
                                                 Variant::fromBool(hide), Variant(int32_t(fcRight)), Variant(length),
                                                 Variant(int32_t(faHeader)), Variant::fromBool(useMask)});
    }
    // Each call reads the grid's vector afresh, so an assertion sees the records as they stand
    // after the latest put, even when a resize has moved them.
    const std::vector<ColDataType>& model() const { return grid->internals().m_ColDataTypes; }
};

} // namespace

// Cols 11 yields 10 records, one per data column. The counted column left out of the records is
// not stored. Each default record is left-aligned, has no control type and has a one-based object
// index, so record 0 holds index 1.
TEST_F(GridColumnModelTest, ColsGivesDefaultRecordsAndIgnoresCountsBelowTwo)
{
    setCols(11);
    ASSERT_EQ(model().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(model()[size_t(i)].cdAlign, fcLeft);
        EXPECT_EQ(model()[size_t(i)].cdObjectIndex, i + 1);
        EXPECT_EQ(model()[size_t(i)].cdControlType, fcNil);
    }
    EXPECT_EQ(grid->internals().m_DataCols, 10);
    EXPECT_EQ(grid->get(dispid::Cols).toLong(), 11);

    // A fresh grid shows that a count of 1, 0 or -3 leaves one default record and no data columns.
    // It does not shrink the vector to nothing.
    auto fresh = createGrid();
    for (int32_t count : {1, 0, -3}) {
        fresh->put(dispid::Cols, {Variant(count)});
        ASSERT_EQ(fresh->internals().m_ColDataTypes.size(), 1u);
        EXPECT_EQ(fresh->internals().m_ColDataTypes[0].cdObjectIndex, 1);
    }
    EXPECT_EQ(fresh->internals().m_DataCols, 0);
}

TEST_F(GridColumnModelTest, ShrinkingKeepsLeadingRecordsAndGrowingAppendsDefaults)
{
    // All ten columns get names C1 to C10. Shrinking to Cols 6 must then keep exactly C1 to C5.
    setCols(11);
    for (int32_t c = 1; c <= 10; ++c)
        define(c, QStringLiteral("C%1").arg(c));
    setCols(6);
    ASSERT_EQ(model().size(), 5u);
    EXPECT_EQ(model()[4].cdColName, QStringLiteral("C5"));
    // Growing back keeps C5 at index 4 and appends defaults from index 5. The names C6 to C10 are
    // gone, and record 9 gets a fresh object index of 10 and left alignment.
    setCols(11);
    ASSERT_EQ(model().size(), 10u);
    EXPECT_EQ(model()[4].cdColName, QStringLiteral("C5"));
    EXPECT_EQ(model()[5].cdColName, QString());
    EXPECT_EQ(model()[9].cdObjectIndex, 10);
    EXPECT_EQ(model()[9].cdAlign, fcLeft);

    // The same count again re-sets the grid but leaves every record alone.
    setCols(11);
    // The right alignment from define is still there, so the repeated count did not rebuild the
    // records.
    EXPECT_EQ(model()[0].cdColName, QStringLiteral("C1"));
    EXPECT_EQ(model()[0].cdAlign, fcRight);
}

// Cols 1 leaves the one record at index 0 in place, so the name given to column 1 is still there
// once Cols 2 brings a data column back.
TEST_F(GridColumnModelTest, RecordOfColumnOneSurvivesGoingThroughNoDataColumns)
{
    setCols(5);
    define(1, QStringLiteral("First"));
    setCols(1);
    setCols(2);
    ASSERT_GE(model().size(), 1u);
    EXPECT_EQ(model()[0].cdColName, QStringLiteral("First"));
    EXPECT_EQ(grid->get(dispid::ColumnHeader, {Variant(int32_t(1))}).toString(), QStringLiteral("First"));
}

TEST_F(GridColumnModelTest, DefinitionIsStoredAsGivenWithTheSettingTrimmed)
{
    setCols(4);
    // With Cols 4 there are three data columns, numbered 1 to 3. Column 0 and column 4 fall
    // outside that range and are ignored without any record changing.
    define(0, QStringLiteral("ignored"));
    define(4, QStringLiteral("ignored"));
    for (const ColDataType& c : model())
        EXPECT_EQ(c.cdColName, QString());

    // The name is stored untrimmed, while the setting is trimmed at both ends: "  a | b|  "
    // becomes "a | b|". A setting of blanks alone becomes an empty string.
    define(1, QStringLiteral("  Name "), fcComboBox, QStringLiteral("  a | b|  "), true);
    define(2, QStringLiteral("Blank"), fcComboBox, QStringLiteral("    "));
    EXPECT_EQ(model()[0].cdColName, QStringLiteral("  Name "));
    EXPECT_EQ(model()[0].cdControlSettingString, QStringLiteral("a | b|"));
    EXPECT_EQ(model()[0].cdHidden, kTrue);
    EXPECT_EQ(model()[0].cdAlign, fcRight);
    EXPECT_EQ(model()[0].cdAutoAdjust, faHeader);
    EXPECT_EQ(model()[1].cdControlSettingString, QString());
    // ColumnHeader returns the trimmed name, so "  Name " reads as "Name". Columns 0, 4 and -1
    // read as empty strings.
    EXPECT_EQ(grid->get(dispid::ColumnHeader, {Variant(int32_t(1))}).toString(), QStringLiteral("Name"));
    for (int32_t col : {0, 4, -1})
        EXPECT_EQ(grid->get(dispid::ColumnHeader, {Variant(col)}).toString(), QString()) << col;
}

TEST_F(GridColumnModelTest, MaskedColumnLengthCoversItsMask)
{
    struct Case {
        int32_t type;
        int32_t fieldLength;
        int32_t expected;
    };
    // With the mask on, a masked edit box's length is at least the trimmed mask's ten characters.
    // For example, 8 and 0 become 10 and 11 stays 11. A text box keeps the length it was given.
    const Case cases[] = {{fcMaskedEditBox, 11, 11}, {fcMaskedEditBox, 8, 10}, {fcMaskedEditBox, 0, 10},
                          {fcMaskedEditBox, 10, 10}, {fcTextBox, 0, 0}, {fcTextBox, 5, 5}};
    setCols(2);
    for (const Case& c : cases) {
        // Every case redefines column 1, so each check sees only that case's definition.
        define(1, QStringLiteral("HKID"), c.type, QStringLiteral(" &&&&&&&(&) "), false, c.fieldLength, true);
        EXPECT_EQ(model()[0].cdMaxLength, c.expected) << c.type << " " << c.fieldLength;
    }
    EXPECT_EQ(model()[0].cdUseMask, kTrue);
}

TEST_F(GridColumnModelTest, ColWidthRoundsToWholeTwipsAndIgnoresWhatItMayNotSet)
{
    // The widths are read straight from the inner grid, so the test sees what was actually applied
    // there.
    grid::CellGrid& inner = *grid->internals().MSFlexGrid1;
    // Column 0 accepts a width before any Cols is set.
    grid->put(dispid::ColWidth, {Variant(int32_t(0)), Variant(245.0f)});
    EXPECT_EQ(inner.colWidth(0), 245.0);

    setCols(4);
    define(3, QStringLiteral("Hidden"), fcTextBox, {}, true);
    const double before2 = inner.colWidth(2), before3 = inner.colWidth(3);
    struct Case {
        int32_t col;
        float width;
        double expected; // < 0: the column keeps its width
    };
    // The width is rounded to whole twips with halves going to the even neighbour, so 100.5
    // becomes 100 and 101.5 becomes 102. A negative width, a hidden column (3), and columns 4 and
    // -1 outside the grid are all ignored.
    const Case cases[] = {{1, 100.5f, 100}, {1, 101.5f, 102}, {2, -1.0f, -1}, {3, 500.0f, -1}, {4, 500.0f, -1}, {-1, 500.0f, -1}};
    for (const Case& c : cases) {
        grid->put(dispid::ColWidth, {Variant(c.col), Variant(c.width)});
        if (c.expected >= 0) {
            EXPECT_EQ(inner.colWidth(c.col), c.expected) << c.width;
        }
    }
    // The skipped cases are checked here against the widths read before the loop. Columns 4 and -1
    // are checked only through the unchanged column count.
    EXPECT_EQ(inner.colWidth(2), before2);
    EXPECT_EQ(inner.colWidth(3), before3);
    EXPECT_EQ(inner.cols(), 4);
}

TEST_F(GridColumnModelTest, ColsReadsTheInnerGridsCount)
{
    setCols(3);
    // Changing the inner grid directly makes the Cols get follow it, while the stored m_Cols keeps
    // the value last put.
    grid->internals().MSFlexGrid1->setCols(7);
    EXPECT_EQ(grid->get(dispid::Cols).toLong(), 7);
    EXPECT_EQ(grid->internals().m_Cols, 3);
}
