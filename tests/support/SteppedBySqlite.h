#pragma once
// What SQLite itself steps a query to, with no layer between: the yardstick the provider's
// walks and the grid's loads are held to.
#include <QString>
#include <sqlite3.h>
#include <vector>

namespace testsupport {

struct Stepped {
    std::vector<std::vector<QString>> rows; // the first two columns of each row
    bool failed = false;                    // the run ended before its end
};

inline Stepped steppedBySqlite(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    Stepped stepped;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::vector<QString>& row = stepped.rows.emplace_back();
        for (int c = 0; c < 2; ++c)
            row.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))));
        rc = SQLITE_OK;
    }
    stepped.failed = rc != SQLITE_DONE;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return stepped;
}

} // namespace testsupport
