/*
 * Tests for ado::ConnectionString. parse turns a connection string into key/value settings, value
 * and valueOr look a key up, and quoted wraps a value so that parse reads it back whole. One
 * parameterized suite checks that values are found by key whatever the key's case, that quotes and
 * doubled quotes are undone, and that surrounding spaces are dropped. Another checks that
 * malformed texts throw a RuntimeError numbered kBadArguments whose description says "malformed".
 * A third parses each quoted path inside a three-setting string and checks that nothing leaked
 * into a fourth setting.
 */
#include "platform/ado/AdoConstants.h"
#include "platform/ado/ConnectionString.h"
#include "platform/runtime/RuntimeError.h"
#include <gtest/gtest.h>

using ado::ConnectionString;

namespace {

// One lookup: the text to parse, the key to ask for and the value it must give, all as UTF-8.
struct ValueCase {
    const char* text;
    const char* key;
    const char* expected;
};

class ConnectionStringValue : public testing::TestWithParam<ValueCase> {};

TEST_P(ConnectionStringValue, FindsTheValueOfItsKey)
{
    const ValueCase& c = GetParam();
    const auto value = ConnectionString::parse(QString::fromUtf8(c.text)).value(QString::fromUtf8(c.key));
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, QString::fromUtf8(c.expected));
}

// The cases cover a key asked for in a different case ("data source" finds "DATA SOURCE"), ';' and
// '=' inside quotes, a doubled quote standing for one ("it''s" gives "it's"), spaces trimmed from
// key and value ("  Provider =  Jet  ;  " gives "Jet"), an empty value that is present, a repeated
// key where the later one wins ("A=1;a=2" gives "2"), and empty pieces skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionStringValue,
    testing::Values(
        ValueCase{"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/demo.mdb", "Data Source", "/srv/demo.mdb"},
        ValueCase{"PROVIDER=Jet;DATA SOURCE=/a.mdb", "data source", "/a.mdb"},
        ValueCase{"Data Source=\"/tmp/a;b=c.mdb\";User Id=Admin", "Data Source", "/tmp/a;b=c.mdb"},
        ValueCase{"Data Source=\"/tmp/a;b=c.mdb\";User Id=Admin", "User ID", "Admin"},
        ValueCase{"Data Source='/x;y=z.mdb'", "Data Source", "/x;y=z.mdb"},
        ValueCase{"Data Source=\"say \"\"hi\"\".mdb\"", "Data Source", "say \"hi\".mdb"},
        ValueCase{"Data Source='it''s.mdb'", "Data Source", "it's.mdb"},
        ValueCase{"  Provider =  Jet  ;  ", "provider", "Jet"},
        ValueCase{"Jet OLEDB:Database Password=", "Jet OLEDB:Database Password", ""},
        ValueCase{"Jet OLEDB:Database Password=", "jet oledb:database password", ""},
        ValueCase{"A=1;a=2", "A", "2"},
        ValueCase{";;A=1;;", "A", "1"}));

class MalformedConnectionString : public testing::TestWithParam<const char*> {};

TEST_P(MalformedConnectionString, IsABadArgumentError)
{
    // FAIL() ends the test when parse returns, so the catch only runs for a throw.
    try {
        ConnectionString::parse(QString::fromUtf8(GetParam()));
        FAIL() << "parsed " << GetParam();
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), ado::err::kBadArguments);
        EXPECT_TRUE(e.description().contains(QLatin1String("malformed"))) << e.what();
    }
}

// The texts are a key with no '=', a bare key after a good pair, an empty key, a quote never
// closed, and text after a closing quote.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedConnectionString,
                         testing::Values("Provider", "A=1;B", "=value", "Data Source=\"/never/closed",
                                         "Data Source=\"/a\"b"));

// A missing key gives an empty optional, valueOr then falls back to its default, and an empty text
// parses to no pairs at all.
TEST(ConnectionString, AbsentKeyHasNoValue)
{
    const ConnectionString cs = ConnectionString::parse(QStringLiteral("Provider=Jet"));
    EXPECT_FALSE(cs.value(QStringLiteral("Data Source")).has_value());
    EXPECT_EQ(cs.valueOr(QStringLiteral("Data Source"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_TRUE(ConnectionString::parse(QString()).pairs().empty());
}

} // namespace

namespace {

// Whatever a path holds, its quoted form reads back as that path and adds no setting.
class QuotedValue : public testing::TestWithParam<const char*> {};

TEST_P(QuotedValue, ReadsBackUnchangedAndEndsNoSetting)
{
    const QString value = QString::fromUtf8(GetParam());
    const QString text = QStringLiteral("Provider=Jet;Data Source=") + ConnectionString::quoted(value) +
                         QStringLiteral(";User Id=Admin");
    const ConnectionString cs = ConnectionString::parse(text);
    EXPECT_EQ(cs.value(QStringLiteral("Data Source")), value) << text.toStdString();
    // Exactly three pairs shows the quoted value opened no setting of its own, even for the path
    // holding ";Data Source=".
    EXPECT_EQ(cs.pairs().size(), 3u) << text.toStdString();
    EXPECT_EQ(cs.value(QStringLiteral("User Id")), QStringLiteral("Admin"));
}

// The paths include both quote kinds, ';' and '=', a leading and a trailing space that trimming
// must not remove, a "file:" prefix and the empty string.
INSTANTIATE_TEST_SUITE_P(Cases, QuotedValue,
                         testing::Values("/srv/demo.mdb", "/srv/a;b/demo.mdb", "/srv/x=1/demo.mdb",
                                         "/srv/x;Data Source=/srv/other.mdb;y=/demo.mdb", "/srv/say \"hi\"/demo.mdb",
                                         "/srv/it's/demo.mdb", "/srv/both \"'\" and ';'/demo.mdb",
                                         "file:demo.mdb", " /srv/spaced /demo.mdb ", ""));

} // namespace
