// Date texts as the store holds them, read into a day and time.
#include "platform/ado/IsoDateText.h"
#include "platform/runtime/Dates.h"
#include <QDate>
#include <gtest/gtest.h>
#include <array>
#include <vector>

namespace {

std::array<int, 6> partsOf(const runtime::DateParts& p) { return {p.year, p.month, p.day, p.hour, p.minute, p.second}; }

// The common shapes are read at their fixed places; a leading space sends the same text
// through the reader's general steps, which must read it alike, as bytes and as UTF-16: the
// days from year 1 to 9999, every day of leap and common years, and texts of the fixed
// lengths that are no date or of another shape.
TEST(IsoDateText, FixedPlacesReadWhatTheGeneralStepsRead)
{
    std::vector<QByteArray> texts;
    const auto addDay = [&texts](const QDate& d) {
        const QByteArray day = QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day()).toLatin1();
        texts.push_back(day);
        texts.push_back(day + " 23:59:59");
        texts.push_back(day + "T00:00:00");
        texts.push_back(day + " 09:05:30");
    };
    for (QDate d(1, 1, 1); d <= QDate(9999, 12, 31); d = d.addDays(997))
        addDay(d);
    for (const int year : {1600, 1900, 2000, 2023, 2024})
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
            addDay(d);
    for (const char* other :
         {"2023-02-29", "2024-02-29", "1900-02-29", "2000-02-29", "0000-01-01", "2023-00-10", "2023-13-10",
          "2023-04-31", "2023-01-00", "2023-01-32", "2023-01-05 24:00:00", "2023-01-05 10:60:00",
          "2023-01-05 10:30:60", "2023-01-05 1a:30:00", "20a3-01-05", "2023+01-05", "2023-01-5 ", "2023/01/05",
          "2023-01-05x10:30:00", "2023-01-05 10:30+08", "2023-01-05 10:30:0Z", "2023-01-05\t10:30:00",
          "2023-01-05 10-30-00", "10:30:00.5", "2023-1-05Z", "   10:30  ", "2023-01-05 10:30:00Z", "2023-01-05"
          "\xC2\xA0"})
        texts.push_back(other);

    int dates = 0;
    for (const QByteArray& text : texts) {
        const QByteArray spaced = " " + text;
        runtime::DateParts fixed, general, wide;
        const bool read = ado::isoDateTimeOfText(QByteArrayView(text), fixed);
        ASSERT_EQ(read, ado::isoDateTimeOfText(QByteArrayView(spaced), general)) << text.constData();
        ASSERT_EQ(read, ado::isoDateTimeOfText(QStringView(QString::fromUtf8(text)), wide)) << text.constData();
        double date = 0;
        ASSERT_EQ(read, ado::automationDateOfIsoText(QByteArrayView(text), date)) << text.constData();
        if (read) {
            ++dates;
            ASSERT_EQ(partsOf(fixed), partsOf(general)) << text.constData();
            ASSERT_EQ(partsOf(fixed), partsOf(wide)) << text.constData();
            ASSERT_EQ(date, runtime::fromYmdHms(fixed.year, fixed.month, fixed.day, fixed.hour, fixed.minute,
                                                fixed.second))
                << text.constData();
        }
    }
    EXPECT_GT(dates, 4 * 365 * 5);
}

// What the day's numbers are for the texts beyond the fixed shapes: a time alone is on the
// automation dates' day 0, a zone is not applied, spaces beyond ASCII count as spaces.
TEST(IsoDateText, DayAndTimeOfOtherShapes)
{
    const struct {
        const char* text;
        std::array<int, 6> parts;
    } cases[] = {
        {"09:30", {1899, 12, 30, 9, 30, 0}},
        {" 23:59:59.999 ", {1899, 12, 30, 23, 59, 59}},
        {"2023-04-01T09:15:30.250Z", {2023, 4, 1, 9, 15, 30}},
        {"2023-04-01 09:15 +08:00", {2023, 4, 1, 9, 15, 0}},
        {"2023-04-01-0530", {2023, 4, 1, 0, 0, 0}},
        {"\xC2\xA0" "2023-04-01\xE3\x80\x80", {2023, 4, 1, 0, 0, 0}},
        {"0001-01-01 00:00:00", {1, 1, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        runtime::DateParts bytes, wide;
        ASSERT_TRUE(ado::isoDateTimeOfText(QByteArrayView(c.text), bytes)) << c.text;
        ASSERT_TRUE(ado::isoDateTimeOfText(QStringView(QString::fromUtf8(c.text)), wide)) << c.text;
        EXPECT_EQ(partsOf(bytes), c.parts) << c.text;
        EXPECT_EQ(partsOf(wide), c.parts) << c.text;
    }
    for (const char* text : {"", " ", "soon", "24:00", "2023-04-01T", "12:30Z", "2023-4-01", "\xC3\xA9"}) {
        runtime::DateParts ignored;
        EXPECT_FALSE(ado::isoDateTimeOfText(QByteArrayView(text), ignored)) << text;
    }
}

} // namespace
