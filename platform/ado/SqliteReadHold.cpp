#include "platform/ado/SqliteReadHold.h"
#include <sqlite3.h>

namespace ado {

namespace {

struct ReadHold {
    std::shared_ptr<SqliteDatabase> database; // outlives the statement
    sqlite3_stmt* statement = nullptr;
    ~ReadHold() { sqlite3_finalize(statement); }
};

} // namespace

std::shared_ptr<void> holdRead(const std::shared_ptr<SqliteDatabase>& database)
{
    if (std::shared_ptr<void> held = database->readHold.lock())
        return held;
    auto hold = std::make_shared<ReadHold>();
    hold->database = database;
    // An aggregate gives its one row whatever the file holds; its step reads the schema's
    // b-tree, which starts the read where none is going.
    static constexpr char kSql[] = "SELECT count(*) FROM sqlite_schema";
    int rc = sqlite3_prepare_v2(database->db, kSql, int(sizeof kSql - 1), &hold->statement, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(hold->statement);
    if (rc != SQLITE_ROW)
        throw readFailure(*database, rc == SQLITE_OK || rc == SQLITE_DONE ? SQLITE_ERROR : rc);
    database->readHold = hold;
    return hold;
}

} // namespace ado
