// The quick readings of the texts the control writes agree with the general parses.
#include "QStringPrinter.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Numeric.h"
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>
#include <optional>

using namespace runtime;

namespace {

// The same text with a leading space, which the "dd/MM/yyyy" shape does not take: read by
// the general steps.
bool generalDate(const QString& text, double& date) { return tryToDate(QStringLiteral(" ") + text, date); }

bool inTheShape(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    return shape.match(text).hasMatch();
}

TEST(DayMonthYearDates, AgreeWithTheGeneralParseEverywhereInTheShape)
{
    // Every day of a leap year and a common one, formatted as the control writes them.
    for (const double start : {fromYmdHms(2024, 1, 1), fromYmdHms(1899, 12, 30), fromYmdHms(2023, 1, 1)}) {
        for (int day = 0; day < 366; ++day) {
            const QString text = formatDate(start + day, QStringLiteral("dd/MM/yyyy"));
            double quick = -1, general = -1;
            ASSERT_TRUE(inTheShape(text)) << text.toStdString();
            ASSERT_EQ(tryToDate(QStringView(text), quick), generalDate(text, general)) << text.toStdString();
            EXPECT_EQ(quick, general) << text.toStdString();
        }
    }
    // Month first only when that alone makes a date; nothing when neither does, or the year
    // lies outside 100..9999.
    for (const char* text : {"12/25/2021", "05/03/2024", "13/13/2024", "31/02/2024", "29/02/2023", "29/02/2024",
                             "00/01/2000", "01/00/2000", "01/01/0099", "01/01/0100", "31/12/9999", "02/30/2024"}) {
        const QString shaped = QString::fromLatin1(text);
        double quick = -1, general = -1;
        ASSERT_TRUE(inTheShape(shaped)) << text;
        const bool read = tryToDate(QStringView(shaped), quick);
        EXPECT_EQ(read, generalDate(shaped, general)) << text;
        if (read) {
            EXPECT_EQ(quick, general) << text;
        }
    }
}

TEST(DayMonthYearDates, AreTheirDayNumbersAcrossTheWholeCalendar)
{
    // Every 37th day from 100 to 9999, and the century leap rules.
    for (double date = fromYmdHms(100, 1, 1); date <= fromYmdHms(9999, 12, 31); date += 37) {
        const QString text = formatDate(date, QStringLiteral("dd/MM/yyyy"));
        double quick = -1;
        ASSERT_TRUE(inTheShape(text)) << text.toStdString();
        ASSERT_TRUE(tryToDate(QStringView(text), quick)) << text.toStdString();
        ASSERT_EQ(quick, date) << text.toStdString();
    }
    const struct {
        const char* text;
        bool isDate;
    } leapRules[] = {{"29/02/1900", false}, {"29/02/2000", true}, {"29/02/2100", false}, {"28/02/1700", true},
                     {"01/03/1600", true}};
    for (const auto& c : leapRules) {
        const QString text = QString::fromLatin1(c.text);
        double quick = -1, general = -1;
        const bool isDate = generalDate(text, general);
        EXPECT_EQ(isDate, c.isDate) << c.text;
        EXPECT_EQ(tryToDate(QStringView(text), quick), isDate) << c.text;
        EXPECT_EQ(quick, general) << c.text;
    }
}

TEST(DayMonthYearDates, NearShapesReadAsTheGeneralStepsReadThem)
{
    // Texts near the shape, that the general steps read (or refuse) on their own terms.
    const std::optional<double> none;
    const struct {
        const char* text;
        std::optional<double> date;
    } cases[] = {
        {"1/2/2024", fromYmdHms(2024, 2, 1)},
        {"01-02-2024", fromYmdHms(2024, 2, 1)},
        {"01/02/24", fromYmdHms(2024, 2, 1)},
        {"2024-01-02", fromYmdHms(2024, 1, 2)},
        {"01/02/2024 10:00", fromYmdHms(2024, 2, 1, 10, 0)},
        {" 01/02/2024", fromYmdHms(2024, 2, 1)},
        {"0a/02/2024", none},
        {"0:/02/2024", none}, // ':' follows '9' in the code: a time "0:02" and a lone 2024
        {"", none},
        {"01/02/20245", none},
        {"01/02/-024", none}, // the shape's length and slashes; "024" is no year of the calendar
        {"-1/02/2024", fromYmdHms(2024, 2, 1)}, // "-" separates, as in "01-02-2024"
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        double date = -1;
        const bool read = tryToDate(QStringView(text), date);
        ASSERT_EQ(read, c.date.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(date, *c.date) << c.text;
        }
    }
    // Digits of other scripts are no date digits, in the shape or not.
    double date = -1;
    EXPECT_FALSE(tryToDate(QStringView(u"\u0660\u0661/\u0660\u0662/\u0662\u0660\u0662\u0664"), date));
}

TEST(DayMonthYearDates, ReadOnlyTheViewTheyAreGiven)
{
    // A cell's text is a view into a longer buffer: the reader stops where the view ends.
    const QString buffer = QStringLiteral("x01/02/2024y");
    double date = -1;
    ASSERT_TRUE(tryToDate(QStringView(buffer).mid(1, 10), date));
    EXPECT_EQ(date, fromYmdHms(2024, 2, 1));
    EXPECT_FALSE(tryToDate(QStringView(buffer).mid(1, 11), date));
    EXPECT_FALSE(tryToDate(QStringView(buffer).mid(0, 11), date));
}

TEST(WholeNumberTexts, ReadAsTheGeneralParseReadsThem)
{
    // A leading space sends the same number through the general parse.
    for (const char* text : {"0", "-0", "7", "007", "-42", "123456789012345", "-999999999999999",
                             "1234567890123456", "9007199254740993", "00000000000000000001"}) {
        const QString plain = QString::fromLatin1(text);
        double quick = -1, general = -1;
        ASSERT_TRUE(tryToNumber(QStringView(plain), quick)) << text;
        ASSERT_TRUE(tryToNumber(QStringLiteral(" ") + plain, general)) << text;
        EXPECT_EQ(quick, general) << text;
        EXPECT_FALSE(quick == 0 && std::signbit(quick)) << text << " (no negative zero)";
    }
}

} // namespace
