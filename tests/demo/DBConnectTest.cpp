/*
 * Checks the demo's database connection helpers: the connection string and database path they
 * build, and how ConnectDatabase opens, replaces and fails. It also checks how adoErrorList words
 * a failure that has no ADO errors, and how a control library that cannot be registered is
 * reported. Fixture tests run in DemoTest's temporary program folder, open its copy of demo.mdb
 * and read the message boxes its recorder captured. The OddProgramFolder cases put that database
 * under folder names holding connection-string punctuation and require ConnectDatabase to open
 * exactly that file.
 */
#include "demo/ControlRegistration.h"
#include "demo/DBConnect.h"
#include "demo/ErrorText.h"
#include "tests/demo/DemoFixture.h"
#include "platform/ado/ConnectionString.h"
#include "platform/ado/Recordset.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace demotest;
using automation::ComPtr;

namespace {

class DBConnectTest : public DemoTest {};

} // namespace

TEST(DBConnectPaths, ConnectionStringAndDatabasePath)
{
    // The path is wrapped in double quotes inside Data Source, and the string ends with an empty
    // database password.
    EXPECT_EQ(DBConnect::ConnectionStringFor(QStringLiteral("/opt/tabloom/demo.mdb")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"/opt/tabloom/demo.mdb\";User Id=Admin;"
                             "Jet OLEDB:Database Password="));
    EXPECT_EQ(DBConnect::DemoDatabasePath(QStringLiteral("/opt/tabloom")), QStringLiteral("/opt/tabloom/demo.mdb"));
    // A root folder gives a single slash before the file name, not a doubled one.
    EXPECT_EQ(DBConnect::DemoDatabasePath(QStringLiteral("/")), QStringLiteral("/demo.mdb"));
}

TEST_F(DBConnectTest, OpensReadWriteWithTheTimeOutAndClosesAnEarlierConnection)
{
    ComPtr<ado::Connection> conn;
    bool success = false;
    // conn starts null; ConnectDatabase fills it and reports the outcome through success rather
    // than a return value.
    DBConnect::ConnectDatabase(databasePath(), conn, success);
    ASSERT_TRUE(success);
    ASSERT_TRUE(conn);
    EXPECT_EQ(conn->state(), ado::adStateOpen);
    EXPECT_EQ(conn->mode(), ado::adModeReadWrite);
    // ADO counts the connection timeout in seconds.
    EXPECT_EQ(conn->connectionTimeout(), 30);
    EXPECT_EQ(conn->connectionString(), DBConnect::ConnectionStringFor(databasePath()));

    // A second reference keeps the first connection alive, so its state can still be read after
    // ConnectDatabase replaces conn.
    const ComPtr<ado::Connection> earlier = conn;
    DBConnect::ConnectDatabase(databasePath(), conn, success);
    EXPECT_TRUE(success);
    // Reconnecting closes the earlier connection, puts a new object in conn, and raises no message
    // box.
    EXPECT_EQ(earlier->state(), ado::adStateClosed);
    EXPECT_NE(conn.get(), earlier.get());
    EXPECT_EQ(conn->state(), ado::adStateOpen);
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(DBConnectTest, AFileTheProviderCannotOpenListsItsErrorsOnceAndLeavesNoConnection)
{
    // A 4096-byte file of 'x' exists but is no database, and the .missing path does not exist at
    // all; both must fail the same way.
    const QString damaged = databasePath() + QStringLiteral(".damaged");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();

    for (const QString& path : {damaged, databasePath() + QStringLiteral(".missing")}) {
        boxes->clear();
        // conn starts non-null and success starts true, so the test sees that a failure resets
        // both of them.
        ComPtr<ado::Connection> conn = ado::Connection::create();
        bool success = true;
        DBConnect::ConnectDatabase(path, conn, success);
        EXPECT_FALSE(success) << path.toStdString();
        EXPECT_FALSE(conn) << path.toStdString();
        ASSERT_EQ(boxes->count(), 1u) << path.toStdString();
        EXPECT_EQ(boxes->last().style, runtime::vbOKOnly);
        // The box must hold one or more lines of the form 'Error # <number> <text>', each ended by
        // CRLF, with the number possibly negative, and nothing else.
        static const QRegularExpression lines(QStringLiteral("^(Error # -?\\d+ [^\\r\\n]*\\r\\n)+$"));
        EXPECT_TRUE(lines.match(boxes->last().text).hasMatch()) << boxes->last().text.toStdString();
    }
    // Trying to open a missing path must not create the file.
    EXPECT_FALSE(QFile::exists(databasePath() + QStringLiteral(".missing"))); // never created
}

TEST(ErrorTextTest, WithoutAdoErrorsTheFailureItselfIsListed)
{
    const runtime::RuntimeError failure(429, QStringLiteral("ActiveX component can't create object"));
    EXPECT_EQ(adoErrorList(nullptr, failure), QStringLiteral("Error # 429 ActiveX component can't create object\r\n"));
    const ComPtr<ado::Connection> unused = ado::Connection::create();
    // A connection whose error list is empty falls back to the failure's own number and text,
    // exactly as when no connection is given.
    EXPECT_EQ(adoErrorList(unused.get(), failure), adoErrorList(nullptr, failure));
}

TEST_F(DBConnectTest, AControlLibraryThatCannotBeRegisteredIsReported)
{
    const QString missing = folder() + QStringLiteral("/libMissing.so");
    // A library path that does not exist makes registration return false and show one box that
    // names the path.
    EXPECT_FALSE(RegisterGridControl(missing));
    ASSERT_EQ(boxes->count(), 1u);
    EXPECT_TRUE(boxes->last().text.contains(missing));
}

namespace {

// Program folders whose names hold what a connection string gives meaning to. Each opens the
// demo database of that folder, the file the existence test looked at, and no other.
struct OddFolder {
    const char* name;
    // Builds the program folder from the test's temporary folder; BeginsWithFile returns a
    // relative path instead, which resolves against the current folder set in the test.
    QString (*folderUnder)(const QString& base); // base is also the current folder
};

class OddProgramFolder : public DemoTest, public testing::WithParamInterface<OddFolder> {};

TEST_P(OddProgramFolder, OpensTheDatabaseInThatFolderOnly)
{
    const OddFolder& c = GetParam();
    // Restores the process's current folder on every exit, including an ASSERT return, so later
    // tests do not run from a deleted temporary folder.
    struct RestoreCurrent {
        QString folder = QDir::currentPath();
        ~RestoreCurrent() { QDir::setCurrent(folder); }
    } restore;
    // Makes relative folder names such as file:other.mdb resolve inside the temporary folder.
    ASSERT_TRUE(QDir::setCurrent(folder()));
    const QString programFolder = c.folderUnder(folder());
    ASSERT_TRUE(QDir().mkpath(programFolder)) << programFolder.toStdString();
    const QString path = DBConnect::DemoDatabasePath(programFolder);
    ASSERT_TRUE(QFile::copy(databasePath(), path));
    // The file a pasted path would open instead: not a database, so opening it would fail.
    QFile decoy(QDir(folder()).filePath(QStringLiteral("other.mdb")));
    ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
    decoy.write("not the demo database");
    decoy.close();
    // With the fixture's own demo.mdb removed, only the copy in the odd folder holds the staff
    // table, so a connection to any other file would fail the count.
    ASSERT_TRUE(QFile::remove(databasePath()));

    ComPtr<ado::Connection> conn;
    bool success = false;
    DBConnect::ConnectDatabase(path, conn, success);
    ASSERT_TRUE(success) << (boxes->count() ? boxes->last().text.toStdString() : std::string());
    EXPECT_EQ(boxes->count(), 0u);
    // Parsing the built string back must yield the whole path as a single Data Source value, even
    // when the path holds semicolons, equals signs or quotes.
    EXPECT_EQ(ado::ConnectionString::parse(conn->connectionString()).value(QStringLiteral("Data Source")), path);
    auto rs = ado::Recordset::create();
    rs->open(QStringLiteral("select count(*) from staff"), conn.get());
    // A positive staff count shows that the real database was opened, not the decoy or an empty
    // file.
    EXPECT_GT(rs->fields()->item(int32_t(0))->value().toLong(), 0);
    rs->close();
    DBConnect::CloseConnection(conn);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddProgramFolder,
    testing::Values(
        OddFolder{"Semicolon", [](const QString& base) { return base + QStringLiteral("/a;b"); }},
        OddFolder{"Equals", [](const QString& base) { return base + QStringLiteral("/x=1"); }},
        OddFolder{"AnotherDataSource",
                  [](const QString& base) {
                      // Without quoting, this folder name would put a second Data Source into the
                      // string, pointing at the decoy other.mdb.
                      return base + QStringLiteral("/x;Data Source=") + base + QStringLiteral("/other.mdb;y=");
                  }},
        OddFolder{"DoubleQuote", [](const QString& base) { return base + QStringLiteral("/say \"hi\""); }},
        OddFolder{"SingleQuote", [](const QString& base) { return base + QStringLiteral("/it's"); }},
        OddFolder{"BothQuotes", [](const QString& base) { return base + QStringLiteral("/both \"'\" ;=\"\""); }},
        OddFolder{"TrailingSpace", [](const QString& base) { return base + QStringLiteral("/spaced "); }},
        OddFolder{"BeginsWithFile", [](const QString&) { return QStringLiteral("file:other.mdb"); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
