/*
 * Tests for ado::Connection opening SQLite files through the Jet-style provider. They cover state
 * and default settings, failures that fill the connection's Errors collection (with the thrown
 * error always equal to its first item), lock contention, refusing passwords, and how much of a
 * file a load reads and keeps. They also cover reading pages that another connection has changed,
 * settings that stay fixed while open, read-only mode, and calls made by member name through
 * dispatch. ScratchDatabase supplies files and connection strings, and openFailure turns a thrown
 * open into a returned error.
 */
#include "ScratchDatabase.h"
#include "platform/ado/JetSqliteProvider.h"
#include "tests/support/SqliteLedger.h"
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

using automation::ComPtr;
using runtime::RuntimeError;
using automation::Variant;

namespace {

// The source every provider error in these tests must carry.
const QString kJetSource = QStringLiteral("Microsoft JET Database Engine");

// Opens connectionString on a fresh connection; returns the error thrown (number 0 if none).
RuntimeError openFailure(ado::Connection& connection, const QString& connectionString, const QString& password = {})
{
    // A successful open returns number 0, so callers test number() against 0. The user argument is
    // left empty and password goes third.
    try {
        connection.open(connectionString, {}, password);
    } catch (const RuntimeError& e) {
        return e;
    }
    return RuntimeError(0, QStringLiteral("opened"));
}

// The thrown failure is the first error of the collection.
void expectThrownIsFirstError(const RuntimeError& thrown, const ado::Connection& connection)
{
    // ASSERT leaves the helper when Errors is empty, so item(0) is only read when it exists.
    ASSERT_GE(connection.errors().count(), 1);
    const auto first = connection.errors().item(0);
    EXPECT_EQ(thrown.number(), first->number());
    EXPECT_EQ(thrown.description(), first->description());
    EXPECT_EQ(thrown.source(), first->source());
}

// A fresh connection opens with mode ReadWrite and a timeout of 30, and closing an already closed
// connection throws.
TEST(Connection, OpensTheDemoStyleConnectionStringAndCloses)
{
    ScratchDatabase db("CREATE TABLE staff (id INTEGER);");
    auto connection = db.connect();
    EXPECT_EQ(connection->state(), ado::adStateOpen);
    EXPECT_EQ(connection->mode(), ado::adModeReadWrite);
    EXPECT_EQ(connection->connectionTimeout(), 30);
    EXPECT_EQ(connection->errors().count(), 0);
    connection->close();
    EXPECT_EQ(connection->state(), ado::adStateClosed);
    EXPECT_THROW(connection->close(), RuntimeError);
}

TEST(Connection, OpensAQuotedPathHoldingSemicolonAndEquals)
{
    QTemporaryDir dir;
    // The file is made with sqlite3 directly, and the connection string quotes its path so that
    // the ';' and '=' in the name stay part of Data Source.
    const QString path = dir.filePath(QStringLiteral("odd;name=1.mdb"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE t (x INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    auto connection = ado::Connection::create();
    // The provider name is given in lower case, so the provider lookup must ignore case.
    connection->open(QStringLiteral("Provider=microsoft.jet.oledb.4.0;Data Source=\"%1\";User Id=Admin").arg(path));
    EXPECT_EQ(connection->state(), ado::adStateOpen);
}

TEST(Connection, UnknownOrMissingProviderIsProviderNotFound)
{
    // An unknown provider and no Provider key at all must both give the same error number and
    // description, leave exactly one error and keep the connection closed.
    for (const char* text : {"Provider=No.Such.Provider;Data Source=x.mdb", "Data Source=x.mdb"}) {
        auto connection = ado::Connection::create();
        const RuntimeError e = openFailure(*connection, QString::fromUtf8(text));
        EXPECT_EQ(e.number(), static_cast<int32_t>(0x800A0E7A)) << text;
        EXPECT_EQ(e.description(), QStringLiteral("Provider cannot be found. It may not be properly installed."));
        EXPECT_EQ(connection->errors().count(), 1);
        expectThrownIsFirstError(e, *connection);
        EXPECT_EQ(connection->state(), ado::adStateClosed);
    }
}

// nativeError is the SQLite result code and sqlState the state string the error must report, and
// describes is text its description must contain.
struct FileFailure {
    const char* name;
    const char* contents; // nullptr: no file at all
    int nativeError;
    const char* sqlState;
    const char* describes;
};

class UnopenableFile : public testing::TestWithParam<FileFailure> {};

TEST_P(UnopenableFile, FillsErrorsAndFailsTheOpen)
{
    const FileFailure& c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.mdb"));
    if (c.contents) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.contents);
    }
    auto connection = ado::Connection::create();
    // The connection string is built from the path alone, as ScratchDatabase builds it for its own
    // files.
    const RuntimeError e = openFailure(*connection, ScratchDatabase::connectionStringFor(path));
    ASSERT_NE(e.number(), 0) << "the open succeeded";
    expectThrownIsFirstError(e, *connection);
    const auto error = connection->errors().item(0);
    EXPECT_EQ(error->number(), ado::err::kProviderFailure);
    EXPECT_TRUE(error->description().contains(QLatin1String(c.describes))) << error->description().toStdString();
    // The description must name the file that failed, not only the kind of failure.
    EXPECT_TRUE(error->description().contains(path)) << error->description().toStdString();
    EXPECT_EQ(error->nativeError(), c.nativeError);
    EXPECT_EQ(error->sqlState(), QLatin1String(c.sqlState));
    EXPECT_EQ(error->source(), kJetSource);
    EXPECT_EQ(connection->state(), ado::adStateClosed);
    // The file exists afterwards only when the test wrote it: opening a missing file must not
    // create an empty database.
    EXPECT_EQ(QFileInfo::exists(path), c.contents != nullptr) << "a missing file must not be created";
}

// The third argument names each instance after its name field, so failures read as Missing or
// NotADatabase. The NotADatabase contents are plain text, not a database file.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnopenableFile,
    testing::Values(FileFailure{"Missing", nullptr, SQLITE_CANTOPEN, "3024", "Could not find file"},
                    FileFailure{"NotADatabase", "Standard Jet DB, honestly. Just some words, far more than a header.",
                                SQLITE_NOTADB, "3343", "Unrecognized database format"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Connection, MissingFolderIsNotCreatedEither)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("absent/demo.mdb"));
    auto connection = ado::Connection::create();
    const RuntimeError e = openFailure(*connection, ScratchDatabase::connectionStringFor(path));
    EXPECT_EQ(e.number(), ado::err::kProviderFailure);
    // The open fails in the same way when a folder on the path is absent, and the folder is not
    // made.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("absent"))));
}

TEST(Connection, FileLockedByAnotherConnectionFailsAsInUse)
{
    ScratchDatabase db("CREATE TABLE t (x INTEGER);");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(db.path().toUtf8().constData(), &holder), SQLITE_OK);
    // The holder keeps an exclusive transaction with an uncommitted insert, so the connection
    // meets SQLITE_BUSY while trying to open.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE; INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);

    auto connection = ado::Connection::create();
    connection->setConnectionTimeout(0); // fail at once rather than wait for the lock
    const RuntimeError e = openFailure(*connection, db.connectionString());
    expectThrownIsFirstError(e, *connection);
    const auto error = connection->errors().item(0);
    EXPECT_EQ(error->nativeError(), SQLITE_BUSY);
    EXPECT_EQ(error->sqlState(), QStringLiteral("3045"));
    EXPECT_TRUE(error->description().contains(QLatin1String("file already in use")));
    EXPECT_EQ(error->source(), kJetSource);

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    // The failed open left the connection closed, so open may be called again with the stored
    // settings.
    connection->open(); // the same settings open once the lock is gone, and Errors starts empty
    EXPECT_EQ(connection->state(), ado::adStateOpen);
    EXPECT_EQ(connection->errors().count(), 0);
}

// The check at Open and a load's two walks (count, then read every field) read the file through
// the system a bounded number of times, and the connection keeps no copy of it: whatever the file's
// size, it holds no more than its small page cache (SQLite's default of 2 MB).
TEST(Connection, AFileIsReadOncePerPassWithoutKeepingACopy)
{
    // The 60000 rows each carry a remark of "Remark " plus 120 hex characters (60 random bytes),
    // which makes the file larger than 6 MB.
    ScratchDatabase db(R"(
        CREATE TABLE staff (id INTEGER PRIMARY KEY, name VARCHAR(50) NOT NULL, remark LONGTEXT);
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000)
        INSERT INTO staff SELECT i, 'Name ' || i, 'Remark ' || hex(randomblob(60)) FROM n;)");
    const qint64 fileSize = QFileInfo(db.path()).size();
    // The bound is 3 << 20 = 3,145,728 bytes: the 2 MB cache plus room for the connection's own
    // allocations.
    constexpr sqlite3_int64 kCacheBound = sqlite3_int64(3) << 20;
    // The file must exceed twice the bound, so a connection that kept a copy of it could not pass
    // the memory check.
    ASSERT_GT(fileSize, 2 * kCacheBound);
    // The ledger and the memory reading both start before connect, so they include the check made
    // at Open.
    const testsupport::SqliteLedger ledger;
    const sqlite3_int64 memoryBefore = sqlite3_memory_used();
    auto connection = db.connect();
    auto rs = db.query(*connection, QStringLiteral("select * from staff order by id"));
    int rows = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        ++rows;
    int64_t characters = 0;
    // The second walk reads all three fields. The remark alone is 127 characters per row, so the
    // total is well above 60000 * 80.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        for (int32_t c = 0; c < 3; ++c)
            characters += rs->fields()->item(c)->value().toString().size();
    EXPECT_EQ(rows, 60000);
    EXPECT_GT(characters, int64_t(60000) * 80);
    // The check reads it twice (its trees, then its rows), each walk once.
    EXPECT_LE(ledger.bytesRead(), 4 * fileSize);
    // Memory SQLite still holds after both walks must stay under the bound, whatever the file's
    // size.
    EXPECT_LT(sqlite3_memory_used() - memoryBefore, kCacheBound);
    rs->close();
    connection->close();
}

// Pages read ahead in a run belong to the read that read them: after another connection
// commits (and, with the write-ahead log, copies its pages back into the file), the next walk
// reads every page as it now stands: in a file that one run holds whole, where the next read
// finds the file's header in the run, and in one larger than the page cache.
struct CommitCase {
    const char* journalMode;
    int rows;
};

class PagesAfterACommit : public testing::TestWithParam<CommitCase> {};

TEST_P(PagesAfterACommit, AreReadAsTheyNowStand)
{
    const CommitCase& c = GetParam();
    ScratchDatabase db;
    // Each arg() fills only its own literal, so both can use %1. The '%.150d' is passed on to
    // SQLite's printf, padding every remark to 150 digits.
    db.exec((QStringLiteral("PRAGMA journal_mode = %1;").arg(QLatin1String(c.journalMode)) +
             QStringLiteral("CREATE TABLE staff (id INTEGER PRIMARY KEY, name VARCHAR(50), remark LONGTEXT);"
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO staff SELECT i, 'Before', printf('%.150d', i) FROM n;")
                 .arg(c.rows))
                .toUtf8()
                .constData());
    auto connection = db.connect();
    // The walk after a change may start from the pages the walk before it read last.
    const auto names = [&](const char* order) {
        auto rs = db.query(*connection, QStringLiteral("select name from staff order by id %1").arg(QLatin1String(order)));
        QStringList seen;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            const QString name = rs->fields()->item(0)->value().toString();
            if (seen.isEmpty() || seen.back() != name)
                seen.append(name);
        }
        rs->close();
        return seen;
    };
    // For 100 rows half is "50", so the later update renames ids 51 to 100.
    const QString half = QString::number(c.rows / 2);
    EXPECT_EQ(names("asc"), QStringList{QStringLiteral("Before")});
    // The update runs on the scratch database's own handle, and TRUNCATE checkpoints the
    // write-ahead log into the file in WAL mode before the connection reads again.
    db.exec("UPDATE staff SET name = 'After'; PRAGMA wal_checkpoint(TRUNCATE);");
    // Reading in descending order starts where the previous ascending walk ended, the pages most
    // likely left from that read.
    EXPECT_EQ(names("desc"), QStringList{QStringLiteral("After")});
    EXPECT_EQ(names("asc"), QStringList{QStringLiteral("After")});
    db.exec(QStringLiteral("UPDATE staff SET name = 'Again' WHERE id > %1; PRAGMA wal_checkpoint(TRUNCATE);")
                .arg(half)
                .toUtf8()
                .constData());
    // Descending order meets the renamed upper half first, so the runs are "Again" and then
    // "After".
    EXPECT_EQ(names("desc"), (QStringList{QStringLiteral("Again"), QStringLiteral("After")}));
}

INSTANTIATE_TEST_SUITE_P(Cases, PagesAfterACommit,
                         testing::Values(CommitCase{"DELETE", 100}, CommitCase{"WAL", 100}, CommitCase{"DELETE", 30000},
                                         CommitCase{"WAL", 30000}),
                         [](const auto& info) {
                             // Instance names read like WAL_30000Rows.
                             return std::string(info.param.journalMode) + "_" + std::to_string(info.param.rows) + "Rows";
                         });

// SQLite has no password to check, so a password is refused rather than ignored.
TEST(Connection, NonEmptyPasswordIsRefusedWithoutEchoingIt)
{
    ScratchDatabase db("CREATE TABLE t (x INTEGER);");
    const QString secret = QStringLiteral("s3cr3t");
    // The password reaches the open in three ways: appended to the connection string as built, as
    // the open's password argument, and as a separate Password setting. Each must fail the same
    // way.
    const QString withDatabasePassword = db.connectionString() + secret;
    for (const auto& [text, password] : {std::pair{withDatabasePassword, QString()},
                                         std::pair{db.connectionString(), secret},
                                         std::pair{db.connectionString() + QStringLiteral(";Password=") + secret, QString()}}) {
        auto connection = ado::Connection::create();
        const RuntimeError e = openFailure(*connection, text, password);
        EXPECT_EQ(e.number(), ado::err::kAuthorizationFailed);
        expectThrownIsFirstError(e, *connection);
        // The description must not contain the secret in any of the three forms.
        EXPECT_FALSE(e.description().contains(secret));
        EXPECT_EQ(connection->state(), ado::adStateClosed);
    }
}

struct QueryFailure {
    const char* sql;
    int32_t number;
    const char* sqlState;
    const char* describes;
};

class BadQuery : public testing::TestWithParam<QueryFailure> {};

TEST_P(BadQuery, LeavesItsErrorInTheConnection)
{
    const QueryFailure& c = GetParam();
    ScratchDatabase db("CREATE TABLE staff (id INTEGER);");
    auto connection = db.connect();
    auto rs = ado::Recordset::create();
    try {
        // The SQL is sent as command text on the connection, so the failure is recorded in that
        // connection's Errors.
        rs->open(QString::fromUtf8(c.sql), connection.get(), ado::adOpenDynamic, ado::adLockOptimistic, ado::adCmdText);
        FAIL() << "ran " << c.sql;
    } catch (const RuntimeError& e) {
        expectThrownIsFirstError(e, *connection);
    }
    ASSERT_EQ(connection->errors().count(), 1);
    const auto error = connection->errors().item(0);
    EXPECT_EQ(error->number(), c.number);
    // Every case reports SQLITE_ERROR as its native error even though the ADO numbers differ, so
    // the SQL state and the number tell them apart.
    EXPECT_EQ(error->nativeError(), SQLITE_ERROR);
    EXPECT_EQ(error->sqlState(), QLatin1String(c.sqlState));
    EXPECT_EQ(error->source(), kJetSource);
    EXPECT_TRUE(error->description().contains(QLatin1String(c.describes))) << error->description().toStdString();
    // The failed recordset stays closed while its connection stays open and usable.
    EXPECT_EQ(rs->state(), ado::adStateClosed);
    EXPECT_EQ(connection->state(), ado::adStateOpen);

    // Errors is emptied at the start of the next call that can fail.
    db.query(*connection, QStringLiteral("select id from staff"));
    EXPECT_EQ(connection->errors().count(), 0);
}

// An unknown table maps to kNoSuchTable. A syntax error, an unknown column and a second statement
// after the first all map to kErrorsInCommand, and each has its own SQL state.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadQuery,
    testing::Values(QueryFailure{"select * from nosuch", ado::err::kNoSuchTable, "3078", "nosuch"},
                    QueryFailure{"selec * from staff", ado::err::kErrorsInCommand, "3000", "syntax error"},
                    QueryFailure{"select nosuch from staff", ado::err::kErrorsInCommand, "3000", "no such column"},
                    QueryFailure{"select 1; select 2", ado::err::kErrorsInCommand, "3142", "after end of SQL statement"}));

TEST(Connection, SettingsAreFixedWhileOpen)
{
    ScratchDatabase db;
    auto connection = db.connect();
    // While open, both setters throw, and a second open fails with kObjectOpen without closing the
    // connection.
    EXPECT_THROW(connection->setConnectionString(QString()), RuntimeError);
    EXPECT_THROW(connection->setMode(ado::adModeRead), RuntimeError);
    const RuntimeError e = openFailure(*connection, QString());
    EXPECT_EQ(e.number(), ado::err::kObjectOpen);
    EXPECT_EQ(connection->state(), ado::adStateOpen);
}

TEST(Connection, ReadModeRefusesWrites)
{
    ScratchDatabase db("CREATE TABLE t (x INTEGER);");
    auto connection = ado::Connection::create();
    // The mode is set before open, because setMode throws once the connection is open.
    connection->setMode(ado::adModeRead);
    connection->open(db.connectionString());
    EXPECT_THROW(db.query(*connection, QStringLiteral("INSERT INTO t VALUES (1)")), RuntimeError);
    ASSERT_EQ(connection->errors().count(), 1);
    // The refused INSERT leaves one error whose native code is SQLITE_READONLY.
    EXPECT_EQ(connection->errors().item(0)->nativeError(), SQLITE_READONLY);
}

// The demo calls the connection only through dispatch, by member name.
TEST(Connection, WorksThroughDispatchByName)
{
    ScratchDatabase db;
    // The connection is reached only through its Dispatch interface, as a script would reach it.
    ComPtr<automation::Dispatch> object(ado::Connection::create().get());
    auto call = [&](const char* name, automation::InvokeKind kind, std::vector<Variant> args,
                    automation::ExceptionInfo* info = nullptr) {
        automation::DispId id = automation::kDispIdUnknown;
        // The name is lower-cased before lookup, so names must be found whatever their case, and
        // an unknown name fails the EXPECT here.
        EXPECT_EQ(object->getIdOfName(QString::fromUtf8(name).toLower(), id), automation::status::kOk) << name;
        Variant result;
        const auto hr = object->invoke(id, kind, args, &result, info);
        return std::pair{hr, result};
    };
    using K = automation::InvokeKind;
    call("ConnectionString", K::PropertyPut, {Variant(db.connectionString())});
    call("Mode", K::PropertyPut, {Variant(int32_t{3})});
    call("ConnectionTimeout", K::PropertyPut, {Variant(int32_t{30})});
    // Open is given three empty strings and -1, and it still succeeds from the ConnectionString
    // property set earlier.
    EXPECT_EQ(call("Open", K::Method, {Variant(""), Variant(""), Variant(""), Variant(int32_t{-1})}).first,
              automation::status::kOk);
    EXPECT_EQ(call("State", K::PropertyGet, {}).second, Variant(int32_t{1}));
    // Mode reads back 3, as it was put, and State reads 1 while open and 0 after Close.
    EXPECT_EQ(call("Mode", K::PropertyGet, {}).second, Variant(int32_t{3}));

    automation::ExceptionInfo info;
    // The second Open fails as kException, and its ExceptionInfo carries kObjectOpen, the number a
    // direct call throws.
    EXPECT_EQ(call("Open", K::Method, {}, &info).first, automation::status::kException);
    EXPECT_EQ(info.number, ado::err::kObjectOpen);
    // Errors comes back as an object that must answer as ado::Errors and hold the one failure.
    const auto errors = call("Errors", K::PropertyGet, {}).second.toObject().query<ado::Errors>();
    ASSERT_TRUE(errors);
    EXPECT_EQ(errors->count(), 1);
    EXPECT_EQ(call("Close", K::Method, {}).first, automation::status::kOk);
    EXPECT_EQ(call("State", K::PropertyGet, {}).second, Variant(int32_t{0}));
}

} // namespace
