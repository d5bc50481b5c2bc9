/*
 * Creates a throwaway SQLite file in the object's own temporary folder and seeds it with SQL
 * through the SQLite C API. It then reopens the same file through ado::Connection and
 * ado::Recordset with a Jet-style connection string. exec opens the file without the create flag,
 * so the constructor must create the file first. Each exec call opens and closes its own handle,
 * so nothing stays open between steps.
 */
#include "ScratchDatabase.h"
#include "platform/ado/ConnectionString.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

ScratchDatabase::ScratchDatabase(const char* sql) : path_(dir_.filePath(QStringLiteral("scratch.mdb")))
{
    sqlite3* db = nullptr;
    // This step only creates the file, and the handle is closed at once; all the SQL runs through
    // exec, which will not create a missing file.
    EXPECT_EQ(sqlite3_open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    sqlite3_close(db);
    // Written at once, so that even a database without tables is a whole file, not an empty one.
    exec(sql ? sql : "PRAGMA user_version = 0;");
}

void ScratchDatabase::exec(const char* sql) const
{
    sqlite3* db = nullptr;
    // ASSERT_EQ in a void function returns from exec alone, so a failed open skips the SQL but the
    // calling test carries on.
    ASSERT_EQ(sqlite3_open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

QString ScratchDatabase::connectionStringFor(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ado::ConnectionString::quoted(path) +
           QStringLiteral(";User Id=Admin;Jet OLEDB:Database Password=");
}

automation::ComPtr<ado::Connection> ScratchDatabase::connect() const
{
    auto connection = ado::Connection::create();
    connection->setConnectionString(connectionString());
    connection->setMode(ado::adModeReadWrite);
    connection->setConnectionTimeout(30);
    connection->open();
    return connection;
}

automation::ComPtr<ado::Recordset> ScratchDatabase::query(ado::Connection& connection, const QString& sql) const
{
    auto recordset = ado::Recordset::create();
    recordset->setCursorLocation(ado::adUseServer);
    recordset->open(sql, &connection, ado::adOpenDynamic, ado::adLockOptimistic, ado::adCmdText);
    return recordset;
}
