// The cell text taken straight from a stored value is the text of the converted value, for
// every declared type and every kind of stored value a column may hold.
#include "control/data/FieldText.h"
#include "tests/ado/ScratchDatabase.h"
#include "platform/ado/Field.h"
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
                if (HalvernGridCtl::storedCellText(type, field->storedValue(), displayFormat, QStringLiteral("dd/MM/yyyy"),
                                                   text)) {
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

} // namespace
