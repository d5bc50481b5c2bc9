// Minimum, Maximum and Summation over one column's cell texts.
#include "DataGridFixture.h"

namespace datatest {
namespace {

// Fixture for the aggregate calls. The texts go into rows 1 to n of column 1. Column 0 is not a
// data column, as the out-of-range test expects it to fail.
class AggregatesTest : public DataGridTest {
protected:
    // One column holding texts, one data row per text.
    void fill(const std::vector<QString>& texts)
    {
        buildTextColumns(2);
        giveRows(int32_t(texts.size()));
        for (size_t i = 0; i < texts.size(); ++i)
            setText(int32_t(i + 1), 1, texts[i]);
    }
    // callWithSuccess sets ok through its reference and returns the call's result, which these
    // helpers turn into text or a double.
    QString minimum(int32_t col, int32_t type, bool& ok) { return callWithSuccess(dispid::Minimum, {Variant(col), Variant(type)}, ok).toString(); }
    QString maximum(int32_t col, int32_t type, bool& ok) { return callWithSuccess(dispid::Maximum, {Variant(col), Variant(type)}, ok).toString(); }
    double sum(int32_t col, bool& ok) { return callWithSuccess(dispid::Summation, {Variant(col)}, ok).toDouble(); }
};

struct ExtremeCase {
    const char* title;
    std::vector<QString> texts;
    int32_t type;
    QString min, max;
};

TEST_F(AggregatesTest, ComparesByKind)
{
    // As text, "10" < "100" < "9" by code unit, and "B" (0x42) comes before "b". Blanks are
    // trimmed and empty cells are skipped. Numeric and date comparisons skip cells they cannot
    // read. An all-blank column gives "", "0" or 31/12/1899, depending on the kind. Kinds 0 and 4
    // give "" but still report success.
    const ExtremeCase cases[] = {
        {"text sorts by code unit", {"9", "10", "100"}, mtString, "10", "9"},
        {"numbers by value", {"9", "10", "100"}, mtNumeric, "9", "100"},
        {"upper case before lower", {"b", "B", "a"}, mtString, "B", "b"},
        {"blanks around count, result trimmed", {"  7 ", "", " 12"}, mtString, "12", "7"},
        {"non-numbers skipped", {"x", " 2.5 ", "-3", "abc"}, mtNumeric, "-3", "2.5"},
        {"dates compare by day under dd/MM/yyyy", {"05/03/2021 23:00:00", "not a date", "01/12/2020", "05/03/2021"}, mtDate,
         "01/12/2020", "05/03/2021"},
        {"dates before 1900 and in the years 100 to 999", {"01/01/1900", "29/12/1899 06:00", "0999-12-31", "18/07/0123"},
         mtDate, "18/07/0123", "01/01/1900"},
        {"blank column: text", {"", " "}, mtString, "", ""},
        {"blank column: number", {"", " "}, mtNumeric, "0", "0"},
        {"blank column: date", {"", " "}, mtDate, "31/12/1899", "31/12/1899"},
        {"no comparison kind 0", {"1", "2"}, 0, "", ""},
        {"no comparison kind 4", {"1", "2"}, 4, "", ""},
    };
    for (const ExtremeCase& c : cases) {
        SCOPED_TRACE(c.title);
        fill(c.texts);
        bool ok = false;
        EXPECT_EQ(minimum(1, c.type, ok), c.min);
        EXPECT_TRUE(ok);
        ok = false;
        EXPECT_EQ(maximum(1, c.type, ok), c.max);
        EXPECT_TRUE(ok);
    }
}

TEST_F(AggregatesTest, SumsNumericCells)
{
    const struct {
        std::vector<QString> texts;
        double total;
    } cases[] = {{{"9", "10", "100"}, 119}, {{" 1.5", "x", "", "01/02/2020", "-0.5 "}, 1}, {{"", ""}, 0}};
    for (const auto& c : cases) {
        fill(c.texts);
        bool ok = false;
        EXPECT_DOUBLE_EQ(sum(1, ok), c.total);
        EXPECT_TRUE(ok);
    }
}

TEST_F(AggregatesTest, OutsideTheDataColumnsFailsQuietly)
{
    fill({"1", "2"});
    // Column 0, one past the last column, and -1 all fail with an empty or zero result and ok
    // false, and no ErrInfo event is raised.
    for (int32_t col : {0, 3, -1}) {
        SCOPED_TRACE(col);
        bool ok = true;
        EXPECT_EQ(minimum(col, mtNumeric, ok), "");
        EXPECT_FALSE(ok);
        ok = true;
        EXPECT_EQ(maximum(col, mtString, ok), "");
        EXPECT_FALSE(ok);
        ok = true;
        EXPECT_EQ(sum(col, ok), 0);
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 0);
}

TEST_F(AggregatesTest, NoDataRowsFailsQuietly)
{
    // One column and no data rows: the call fails instead of returning a blank result.
    buildTextColumns(1);
    bool ok = true;
    EXPECT_EQ(minimum(1, mtString, ok), "");
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(sum(1, ok), 0);
    EXPECT_FALSE(ok);
}

TEST_F(AggregatesTest, OverflowingSumIsTrappedAndReportsNoSuccess)
{
    // 1e308 + 1e308 overflows a double. The error is trapped: the sum returns 0 with ok false, and
    // an ErrInfo event reports errOverflow. The message box is turned off beforehand.
    fill({"1e308", "1e308"});
    grid->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
    bool ok = true;
    EXPECT_EQ(sum(1, ok), 0);
    EXPECT_FALSE(ok);
    const auto* info = grid->events().last(eventid::ErrInfo);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->args[0].toLong(), runtime::errOverflow);
}

TEST_F(AggregatesTest, DatesCompareAsTheirFormatShowsThem)
{
    const struct {
        const char* format;
        std::vector<QString> texts;
        QString min, max;
    } cases[] = {
        // Shown as "21/01/28" and "22/01/05", read back day first as 21 January 2028 and
        // 22 January 2005: the later day is the smaller.
        {"yy/MM/dd", {"28/01/2021", "05/01/2022"}, "05/01/22", "28/01/21"},
        // With the time of day shown, the time counts; the earlier row wins a tie.
        {"dd/MM/yyyy hh:mm", {"05/03/2021 10:00", "05/03/2021 23:00", "05/03/2021"}, "05/03/2021 00:00",
         "05/03/2021 23:00"},
        {"dd/MM/yyyy", {"05/03/2021 10:00", "05/03/2021 23:00", "05/03/2021"}, "05/03/2021", "05/03/2021"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        fill(c.texts);
        // The format is set after filling, so the cells are compared as this format shows them.
        grid->put(dispid::DateFormat, {Variant(c.format)});
        bool ok = false;
        // In the second case the minimum is the bare date, shown with the format's time as 00:00.
        EXPECT_EQ(minimum(1, mtDate, ok), c.min);
        EXPECT_TRUE(ok);
        ok = false;
        EXPECT_EQ(maximum(1, mtDate, ok), c.max);
        EXPECT_TRUE(ok);
    }
}

TEST_F(AggregatesTest, DateThatItsFormatCannotReadBackFailsTheCall)
{
    // "dddd" alone shows a weekday name, which is no date.
    fill({"05/03/2021"});
    // A weekday name cannot be read back as a date, so the call fails, reports ok false and raises
    // one ErrInfo event.
    grid->put(dispid::DateFormat, {Variant("dddd")});
    grid->put(dispid::ShowErrMessage, {Variant::fromBool(false)});
    bool ok = true;
    EXPECT_EQ(maximum(1, mtDate, ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(grid->events().count(eventid::ErrInfo), 1);
}

} // namespace
} // namespace datatest
