#pragma once
// An open SQLite database shared by a session and the cursors it made, and the error
// records the Jet-compatible provider reports for SQLite failures.
#include "platform/ado/ErrorRecord.h"
#include <QString>
#include <vector>

struct sqlite3;

namespace ado {

class SqliteCursor;

struct SqliteDatabase {
    sqlite3* db = nullptr;
    QString path;
    std::vector<SqliteCursor*> cursors; // open on it; each adds and removes itself
    SqliteDatabase(sqlite3* handle, QString file) : db(handle), path(std::move(file)) {}
    ~SqliteDatabase(); // closes once the last statement is finalized
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;
};

// One error record with the provider's source; sqlState is the matching Jet error number.
ErrorRecord jetError(int32_t number, const QString& description, int resultCode, const char* sqlState);

} // namespace ado
