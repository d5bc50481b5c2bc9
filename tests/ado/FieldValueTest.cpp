/*
 * Checks how a field turns a SQLite column into an automation Variant and a type code. A fixture
 * builds one table whose columns come from a case list, with one row of literals and one of NULLs,
 * and reads both rows through a recordset. Further tests read expressions with no declared type,
 * ISO date texts in a DATE column, and a text SQLite cannot allocate under a lowered heap limit.
 * Each test compares values and type codes case by case and streams the case on failure.
 */
#include "ScratchDatabase.h"
#include "support/RaisedError.h"
#include "platform/ado/Field.h"
#include "platform/runtime/Dates.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

using automation::Variant;

namespace {

// One table column: declared is its type text, type the code the field must report, and expected
// the Variant read from the row of literals.
struct TypeCase {
    const char* declared;
    const char* literal; // SQL literal stored in the row with a value
    int32_t type;
    Variant expected;
};

// Renders a Variant as its type name followed by its text, or by nothing when it is Null, for
// failure messages.
std::string show(const Variant& v)
{
    return (v.typeName() + QStringLiteral(" ") + (v.isNull() ? QString() : v.toString())).toStdString();
}

// One column per case: a row with the literal values, then a row of NULLs.
const std::vector<TypeCase>& typeCases()
{
    // Worked values: CURRENCY 12.3456 is held as 123456 ten-thousandths and MONEY 7 as 70000. An
    // integer too wide for SMALLINT, a DATE number no calendar shows, TIMESTAMP -1e300, and text
    // in an INTEGER column all come back as stored. A small BIGINT comes back as a 32-bit integer
    // and the 64-bit extremes as decimals. BOOLEAN takes -1, 1, 0 and 'False'. Blobs come back as
    // strings of one Latin-1 character per byte, so x'0041FF' gives three characters.
    static const std::vector<TypeCase> cases = {
        {"INTEGER", "42", ado::adInteger, Variant(int32_t{42})},
        {"INT", "-7", ado::adInteger, Variant(int32_t{-7})},
        {"LONG", "2147483647", ado::adInteger, Variant(int32_t{2147483647})},
        {"SMALLINT", "7", ado::adSmallInt, Variant(int16_t{7})},
        {"SHORT", "-32768", ado::adSmallInt, Variant(int16_t{-32768})},
        {"SMALLINT", "40000", ado::adSmallInt, Variant(int32_t{40000})}, // too wide: the value is kept
        {"TINYINT", "200", ado::adUnsignedTinyInt, Variant::fromByte(200)},
        {"BYTE", "5", ado::adUnsignedTinyInt, Variant::fromByte(5)},
        {"BIGINT", "5000000000", ado::adBigInt, Variant::fromDecimal(5000000000)},
        {"BIGINT", "12345678901234567", ado::adBigInt, Variant::fromDecimal(12345678901234567)},
        {"INTEGER", "-9223372036854775808", ado::adInteger, Variant::fromDecimal(INT64_MIN)},
        {"INTEGER", "9223372036854775807", ado::adInteger, Variant::fromDecimal(INT64_MAX)},
        {"DATE", "45000", ado::adDate, Variant::fromDate(45000)},
        {"DATE", "1700000000", ado::adDate, Variant(int32_t{1700000000})}, // no calendar shows it: kept
        {"TIMESTAMP", "-1e300", ado::adDBTimeStamp, Variant(-1e300)},
        {"BIGINT", "12", ado::adBigInt, Variant(int32_t{12})},
        {"REAL", "2.5", ado::adDouble, Variant(2.5)},
        {"DOUBLE", "-0.125", ado::adDouble, Variant(-0.125)},
        {"FLOAT", "3", ado::adDouble, Variant(3.0)},
        {"SINGLE", "1.25", ado::adSingle, Variant(1.25f)},
        {"CURRENCY", "12.3456", ado::adCurrency, Variant::fromCurrency(123456)},
        {"MONEY", "7", ado::adCurrency, Variant::fromCurrency(70000)},
        {"DECIMAL(10,2)", "3.75", ado::adNumeric, Variant(3.75)},
        {"NUMERIC", "10", ado::adNumeric, Variant(10.0)},
        {"TEXT", "'abc'", ado::adVarWChar, Variant("abc")},
        {"VARCHAR(50)", "'  padded  '", ado::adVarWChar, Variant("  padded  ")},
        {"CHAR(10)", "'x'", ado::adVarWChar, Variant("x")},
        {"MEMO", "'a long remark'", ado::adLongVarWChar, Variant("a long remark")},
        {"LONGTEXT", "'more'", ado::adLongVarWChar, Variant("more")},
        {"BOOLEAN", "1", ado::adBoolean, Variant::fromBool(true)},
        {"BIT", "0", ado::adBoolean, Variant::fromBool(false)},
        {"YESNO", "-1", ado::adBoolean, Variant::fromBool(true)},
        {"BOOLEAN", "'False'", ado::adBoolean, Variant::fromBool(false)},
        {"DATE", "'1985-03-14'", ado::adDate, Variant::fromDate(runtime::fromYmdHms(1985, 3, 14))},
        {"DATETIME", "'2023-04-01 09:15:30'", ado::adDate, Variant::fromDate(runtime::fromYmdHms(2023, 4, 1, 9, 15, 30))},
        {"TIMESTAMP", "'2023-04-01T09:15:30'", ado::adDBTimeStamp,
         Variant::fromDate(runtime::fromYmdHms(2023, 4, 1, 9, 15, 30))},
        {"GUID", "'{6A74F29F-75C7-4427-A5A5-438DF6C56DE6}'", ado::adGUID, Variant("{6A74F29F-75C7-4427-A5A5-438DF6C56DE6}")},
        {"UNIQUEIDENTIFIER", "'{00000000-0000-0000-0000-000000000001}'", ado::adGUID,
         Variant("{00000000-0000-0000-0000-000000000001}")},
        {"BLOB", "x'0041FF'", ado::adLongVarBinary, Variant(QString::fromLatin1("\0A\xFF", 3))},
        {"BINARY", "x'01'", ado::adLongVarBinary, Variant(QString::fromLatin1("\x01", 1))},
        {"OLEOBJECT", "x'02'", ado::adLongVarBinary, Variant(QString::fromLatin1("\x02", 1))},
        {"INTEGER", "'n/a'", ado::adInteger, Variant("n/a")}, // text a number column could not take
    };
    return cases;
}

// Members are destroyed in reverse order: the recordset first, then the connection, then the
// scratch database.
class FieldValues : public testing::Test {
protected:
    void SetUp() override
    {
        // Columns are named c0, c1 and so on; for two cases INTEGER 42 and INT -7 the script is
        // "CREATE TABLE t (c0 INTEGER, c1 INT); INSERT INTO t VALUES (42, -7); INSERT INTO t
        // VALUES (NULL, NULL);".
        QString create = QStringLiteral("CREATE TABLE t (");
        QString values, nulls;
        const auto& cases = typeCases();
        for (size_t i = 0; i < cases.size(); ++i) {
            // The separator is empty before the first column only.
            const QString sep = i ? QStringLiteral(", ") : QString();
            create += sep + QStringLiteral("c%1 %2").arg(i).arg(QLatin1String(cases[i].declared));
            values += sep + QLatin1String(cases[i].literal);
            nulls += sep + QStringLiteral("NULL");
        }
        const QString sql = create + QStringLiteral("); INSERT INTO t VALUES (") + values +
                            QStringLiteral("); INSERT INTO t VALUES (") + nulls + QStringLiteral(");");
        db.exec(sql.toUtf8().constData());
        connection = db.connect();
        // Ordering by rowid puts the row of literals first and the row of NULLs second.
        recordset = db.query(*connection, QStringLiteral("SELECT * FROM t ORDER BY rowid"));
    }

    ScratchDatabase db;
    automation::ComPtr<ado::Connection> connection;
    automation::ComPtr<ado::Recordset> recordset;
};

TEST_F(FieldValues, EachDeclaredTypeGivesItsTypeCodeAndValue)
{
    const auto fields = recordset->fields();
    const auto& cases = typeCases();
    // Exactly one field per case, in case order, so field i is checked against cases[i].
    ASSERT_EQ(fields->count(), static_cast<int32_t>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto field = fields->item(static_cast<int32_t>(i));
        EXPECT_EQ(field->type(), cases[i].type) << cases[i].declared;
        EXPECT_EQ(field->value(), cases[i].expected)
            << cases[i].declared << " " << cases[i].literal << " gave " << show(field->value());
    }
}

TEST_F(FieldValues, SqlNullIsNullInEveryClassAndKeepsTheDeclaredType)
{
    // Moves from the row of literals to the row of NULLs; here the type code must still come from
    // the declared type, not from the value.
    recordset->moveNext();
    ASSERT_FALSE(recordset->eof());
    const auto fields = recordset->fields();
    const auto& cases = typeCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto field = fields->item(static_cast<int32_t>(i));
        EXPECT_TRUE(field->value().isNull()) << cases[i].declared << " gave " << show(field->value());
        EXPECT_EQ(field->type(), cases[i].type) << cases[i].declared;
    }
}

// With no declared type the code follows the value: 1 + 1 gives adInteger, 2.5 * 2 gives adDouble,
// text gives adVarWChar, a blob gives adLongVarBinary, NULL gives adVarWChar with a Null value,
// and 5000000000 gives adBigInt holding a decimal.
TEST(FieldValue, ExpressionsTakeTheTypeOfTheirValue)
{
    ScratchDatabase db;
    auto connection = db.connect();
    auto rs = db.query(*connection, QStringLiteral("SELECT 1 + 1, 2.5 * 2, 'a' || 'b', x'00', NULL, 5000000000"));
    const struct {
        int32_t type;
        Variant value;
    } expected[] = {
        {ado::adInteger, Variant(int32_t{2})}, {ado::adDouble, Variant(5.0)}, {ado::adVarWChar, Variant("ab")},
        {ado::adLongVarBinary, Variant(QString::fromLatin1("\0", 1))}, {ado::adVarWChar, Variant(automation::kNull)},
        {ado::adBigInt, Variant::fromDecimal(5000000000)},
    };
    const auto fields = rs->fields();
    ASSERT_EQ(fields->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(fields->item(i)->type(), expected[i].type) << i;
        EXPECT_EQ(fields->item(i)->value(), expected[i].value) << i << " gave " << show(fields->item(i)->value());
    }
}

// Dates stored as ISO 8601 texts come back as the automation date of the same calendar
// instant; texts that are not such a date stay texts.
TEST(FieldValue, DateTextsRoundTripToAutomationDates)
{
    // A time alone lands on 1899-12-30, the automation dates' day 0. Fractions of a second are
    // dropped. A zone such as +08:00 or -0530 is read but not applied. No-break and ideographic
    // spaces around the text are skipped.
    const struct {
        const char* stored;
        int y, mo, d, h, mi, s;
    } dates[] = {
        {"1899-12-30", 1899, 12, 30, 0, 0, 0},          {"1900-01-01", 1900, 1, 1, 0, 0, 0},
        {"1850-06-15 12:00", 1850, 6, 15, 12, 0, 0},    {"2024-02-29 23:59:59", 2024, 2, 29, 23, 59, 59},
        {"2023-04-01T09:15:30.250Z", 2023, 4, 1, 9, 15, 30}, {"9999-12-31", 9999, 12, 31, 0, 0, 0},
        {"09:30:00", 1899, 12, 30, 9, 30, 0},
        {" 2023-04-01 09:15 +08:00 ", 2023, 4, 1, 9, 15, 0}, {"2023-04-01-0530", 2023, 4, 1, 0, 0, 0},
        {"2023-04-01T09:15:30+0800", 2023, 4, 1, 9, 15, 30}, {"\u00a02023-04-01\u3000", 2023, 4, 1, 0, 0, 0},
    };
    ScratchDatabase db("CREATE TABLE d (v DATE);");
    for (const auto& c : dates)
        db.exec(QStringLiteral("INSERT INTO d VALUES ('%1');").arg(QString::fromUtf8(c.stored)).toUtf8().constData());
    // Texts that must stay text: month 13, hour 24, a one-digit second or month, a trailing dot, a
    // T with no time, a time alone with a zone, and a one-digit zone hour.
    const char* notDates[] = {"2023-13-01", "soon", "2023-04-01T", "2023-04-01 24:00", "2023-04-01 09:15:6",
                              "2023-04-01 09:15:30.", "12:30Z", "2023-4-01", "2023-04-01 +8"};
    for (const char* text : notDates)
        db.exec(QStringLiteral("INSERT INTO d VALUES ('%1');").arg(QLatin1String(text)).toUtf8().constData());
    auto connection = db.connect();
    auto rs = db.query(*connection, QStringLiteral("SELECT v FROM d ORDER BY rowid"));
    const auto value = rs->fields()->item(0);
    for (const auto& c : dates) {
        ASSERT_FALSE(rs->eof());
        const Variant v = value->value();
        ASSERT_EQ(v.type(), automation::VarType::Date) << c.stored;
        // Each date is checked through its QDateTime day and time, and also directly against the
        // automation date built from the same parts.
        const QDateTime back = runtime::toQDateTime(v.toDate());
        EXPECT_EQ(back.date(), QDate(c.y, c.mo, c.d)) << c.stored;
        EXPECT_EQ(back.time(), QTime(c.h, c.mi, c.s)) << c.stored;
        EXPECT_EQ(v.toDate(), runtime::fromYmdHms(c.y, c.mo, c.d, c.h, c.mi, c.s)) << c.stored;
        rs->moveNext();
    }
    // The remaining rows come in insertion order and must be the very text stored.
    for (const char* text : notDates) {
        EXPECT_EQ(value->value(), Variant(text));
        rs->moveNext();
    }
    EXPECT_TRUE(rs->eof());
}

// A text SQLite cannot make for want of memory (a UTF-16 file's text is made into UTF-8 as it
// is read) fails the read with the provider's error; it is never handed on as a blank.
TEST(FieldValue, ATextThatCannotBeMadeForWantOfMemoryFailsTheRead)
{
    // With UTF-16le storage SQLite must convert the text to UTF-8 when it is read.
    // hex(zeroblob(5000)) gives a 10000-character text, so the conversion needs a buffer of that
    // size.
    ScratchDatabase db("PRAGMA encoding = 'UTF-16le'; CREATE TABLE t (v VARCHAR(50));"
                       "INSERT INTO t VALUES (hex(zeroblob(5000)));");
    auto connection = db.connect();
    auto rs = db.query(*connection, QStringLiteral("SELECT v FROM t"));
    const auto v = rs->fields()->item(0);
    // A negative argument only reads the current hard heap limit, which is kept so it can be
    // restored.
    const sqlite3_int64 limitBefore = sqlite3_hard_heap_limit64(-1);
    // Leaves room for about 1000 more bytes, too little for the conversion above.
    sqlite3_hard_heap_limit64(sqlite3_memory_used() + 1000);
    // Both reads happen under the limit; storedValue must then report no kind rather than an empty
    // text.
    const ado::StoredValue stored = v->storedValue();
    const int32_t error = errorOf([&] { v->value(); });
    // The limit holds for all of SQLite in the process, so it is restored before the checks and
    // before any later test.
    sqlite3_hard_heap_limit64(limitBefore);
    EXPECT_EQ(stored.kind, ado::StoredValue::Kind::None);
    EXPECT_EQ(error, ado::err::kProviderFailure);
    // The failure is also recorded in the connection's error collection, and its first entry
    // carries the provider's message.
    ASSERT_GE(connection->errors().count(), 1);
    EXPECT_EQ(connection->errors().item(0)->description(), QStringLiteral("Reading a value failed: out of memory."));
}

} // namespace
