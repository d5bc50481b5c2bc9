#pragma once
// One state of the file for several runs of a connection's statements.
#include "platform/ado/SqliteDatabase.h"
#include <memory>

namespace ado {

// While the returned hold lives, every statement of database reads the one state of the file
// that the connection reads now, or, when it reads nothing now, that its next read finds:
// SQLite keeps a connection's read going while one of its statements stands on a row, so the
// hold keeps a statement of its own on its row. A writer of another connection waits for the
// hold's end (rollback journal) or writes past what it reads (write-ahead log). Holds of one
// connection share that statement. Throws ProviderError where the file cannot be read (in use,
// damaged).
std::shared_ptr<void> holdRead(const std::shared_ptr<SqliteDatabase>& database);

} // namespace ado
