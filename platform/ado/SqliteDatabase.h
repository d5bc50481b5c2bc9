#pragma once
// An open SQLite database shared by a session and the cursors it made, and the error
// records the Jet-compatible provider reports for SQLite failures.
#include "platform/ado/ErrorRecord.h"
#include <QString>
#include <memory>
#include <vector>

struct sqlite3;

namespace ado {

class SqliteCursor;

struct SqliteDatabase {
    sqlite3* db = nullptr;
    QString path;
    std::vector<SqliteCursor*> cursors; // open on it; each adds and removes itself
    std::weak_ptr<void> readHold;       // see holdRead(), while one lives
    SqliteDatabase(sqlite3* handle, QString file) : db(handle), path(std::move(file)) {}
    ~SqliteDatabase(); // closes once the last statement is finalized
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
};

// One error record with the provider's source; sqlState is the matching Jet error number.
ErrorRecord jetError(int32_t number, const QString& description, int resultCode, const char* sqlState);

// The error of a read of database that failed with SQLite's result code rc: a file in use
// (locked past the wait) or a result that could not be read (a damaged file, say).
ProviderError readFailure(const SqliteDatabase& database, int rc);

} // namespace ado
