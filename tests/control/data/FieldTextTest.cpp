// The cell text taken straight from a stored value is the text of the converted value, for
// every declared type and every kind of stored value a column may hold.
#include "control/data/FieldText.h"
#include "tests/ado/ScratchDatabase.h"
#include "platform/ado/Field.h"
#include "platform/ado/IsoDateText.h"
#include <QDate>
#include <gtest/gtest.h>

namespace {

using automation::ComPtr;

// Every value of a table of every declared type, straight and converted; with reuse, one text
// buffer serves all cells, as a load uses it (a long text before a short one, and so on).
void expectStraightTextsAreTheConvertedOnes(bool reuseBuffer)
{
    ScratchDatabase db(
        "CREATE TABLE t (i INTEGER, s SMALLINT, b BIGINT, y BYTE, r DOUBLE, c CURRENCY, v VARCHAR(20), m MEMO,"
        " d DATE, ts TIMESTAMP, f YESNO, g GUID, bl BLOB);"
        "INSERT INTO t VALUES (42, 7, 5000000000, 255, 2.5, 12.34, '  padded  ', 'caf\xC3\xA9 ', '1978-03-13',"
        " '2023-01-02 10:30:00', 1, '{A}', x'00ff');"
        "INSERT INTO t VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
        "INSERT INTO t VALUES (-2147483648, 70000, -12, 300, 3, 5, 12, 3.5, 'not a date', '2023-13-45', 0, 1, 'text');"
        "INSERT INTO t VALUES (2147483647, -1, 9007199254740993, -1, 'x', 'y', x'41', '', 43000, 43000.5, 'yes', NULL, 7);");
    const ComPtr<ado::Connection> connection = db.connect();
    const ComPtr<ado::Recordset> rs =
        db.query(*connection, QStringLiteral("select t.*, i + 1 as expr, v || 'x' as joined from t"));
    const ComPtr<ado::Fields> fields = rs->fields();
    int straight = 0, converted = 0;
    QString reused = QStringLiteral("a text longer than any value of the table");
    for (const QString& displayFormat : {QString(), QStringLiteral("0.00")}) {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            for (int32_t i = 0; i < fields->count(); ++i) {
                const ComPtr<ado::Field> field = fields->item(i);
                const int32_t type = field->type();
                QString fresh;
                QString& text = reuseBuffer ? reused : fresh;
                if (HalvernGridCtl::storedCellText(type, field->storedValue(), displayFormat,
                                                   HalvernGridCtl::DateCellFormat(QStringLiteral("dd/MM/yyyy")), text)) {
                    ++straight;
                    const auto expected = HalvernGridCtl::fieldCellText(type, field->value(), displayFormat,
                                                                        QStringLiteral("dd/MM/yyyy"));
                    ASSERT_TRUE(expected.has_value()) << field->name().toStdString();
                    EXPECT_EQ(text, *expected) << field->name().toStdString() << " " << expected->toStdString();
                } else {
                    ++converted;
                }
            }
        }
    }
    EXPECT_GT(straight, 40);
    EXPECT_GT(converted, 10);
}

TEST(StoredCellText, IsTheConvertedValuesText) { expectStraightTextsAreTheConvertedOnes(false); }

TEST(StoredCellText, IsTheSameWrittenIntoOneReusedBuffer) { expectStraightTextsAreTheConvertedOnes(true); }

// ISO date texts of a date or time stamp column, with the patterns that have a quick form
// (the day written straight from the text) and some that have none: the cell text is what
// formatting the date the store reads gives, over days from year 1 to 9999, and texts of
// other shapes are left to the general way as they were.
TEST(StoredCellText, IsoDatesGiveTheFormattedDateForEveryPattern)
{
    struct Case {
        const char* pattern;
        bool quick;
    };
    const Case cases[] = {
        {"dd/MM/yyyy", true}, {"yyyy/MM/dd", true}, {"d/M/yy", true}, {"MM-dd-yyyy", true},
        {"d.m.yyy", true}, {"\\o\\n dd\\/MM", true}, {"yyyyMMdd", true}, {"\"day\" d", true},
        {"dd-MMM-yyyy", false}, {"dddd d", false}, {"dd/MM/yyyy hh:mm", false}, {"y/M/d", false},
        {"hh:mm", false}, {"General Date", false}, {"", false}, {"0.00", false},
    };
    std::vector<QByteArray> texts;
    const QDate first(1, 1, 1);
    const auto addDay = [&texts](QDate d) {
        const QByteArray day = QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day()).toLatin1();
        texts.push_back(day);
        texts.push_back(day + " 23:59:59");
        texts.push_back(day + "T00:00:00");
    };
    for (qint64 n = 0; n <= first.daysTo(QDate(9999, 12, 31)); n += 997)
        addDay(first.addDays(n));
    for (const int year : {1600, 1900, 2000, 2024})
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1))
            addDay(d);
    // Shapes the quick reading leaves alone: no day, other lengths, zones, spaces, fractions, times alone.
    for (const char* other : {"2023-02-29", "2024-02-29", "1900-02-29", "0000-01-01", "2023-00-10", "2023-04-31",
                              "2023-1-05", "2023-01-05T10:30", "2023-01-05 24:00:00", "2023-01-05 10:60:00",
                              "2023-01-05 10:30:61", "2023-01-05Z", " 2023-01-05", "2023-01-05 10:30:00.5",
                              "2023/01/05", "2023-01-05x10:30:00", "10:30:00", "not a date", "",
                              // as long as the fixed shapes, but of other shapes
                              "2023-01-05 10:30+08", "2023-01-05 1a:30:00", "2023-01-05 10:30:0Z", "20a3-01-05",
                              "2023-01-0510:30:00 ", "2023+01-05", "2023-01-05 "})
        texts.push_back(other);

    QString text;
    for (const Case& c : cases) {
        const QString pattern = QString::fromLatin1(c.pattern);
        const HalvernGridCtl::DateCellFormat format(pattern);
        EXPECT_EQ(format.writesFromDayNumbers(), c.quick) << c.pattern;
        for (const int32_t type : {7, 135}) {
            for (const QByteArray& iso : texts) {
                ado::StoredValue stored;
                stored.kind = ado::StoredValue::Kind::Text;
                stored.text = iso;
                double date = 0;
                const bool isDate = ado::automationDateOfIsoText(QByteArrayView(iso), date);
                ASSERT_EQ(HalvernGridCtl::storedCellText(type, stored, QString(), format, text), isDate)
                    << c.pattern << " " << iso.constData();
                if (isDate) {
                    ASSERT_EQ(text, runtime::formatDate(date, pattern)) << c.pattern << " " << iso.constData();
                }
            }
        }
    }
}

} // namespace
