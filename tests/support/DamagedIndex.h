#pragma once
// Database files whose index disagrees with its table, as a file damaged outside SQLite can
// be: each still passes the check at Open, which compares no index with its table. The table
// t (id, name, remark) has the rows 10, 20, 30 and 40 and the index t_name on name; each
// table and index fits one page.
#include <QFile>
#include <QString>
#include <sqlite3.h>
#include <stdexcept>

namespace testsupport {

namespace damagedindex {

constexpr const char* kTable = "CREATE TABLE t (id INTEGER PRIMARY KEY, name VARCHAR(20), remark VARCHAR(20));"
                               "CREATE INDEX t_name ON t (name);"
                               "INSERT INTO t VALUES (10, 'd', 'r10'), (20, 'c', 'r20'), (30, 'b', 'r30'), (40, 'a', 'r40');";

inline void exec(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(sql);
}

inline int rootPage(const QString& path, const char* name)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, name, -1, SQLITE_STATIC);
    const int page = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return page;
}

constexpr int kPageSize = 4096;

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("read");
    return f.readAll();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("write");
}

// Row 30 deleted from the table, its entry ('b', 30) kept in the index.
inline void indexEntryKeptForADeletedRow(const QString& path)
{
    exec(path, kTable);
    const qsizetype index = qsizetype(rootPage(path, "t_name") - 1) * kPageSize;
    const QByteArray before = readFile(path).mid(index, kPageSize);
    exec(path, "DELETE FROM t WHERE id = 30");
    QByteArray after = readFile(path);
    after.replace(index, kPageSize, before);
    writeFile(path, after);
}

// Row 30's row id changed to 25 in the table's leaf page (the order of the ids kept); the
// index still names 30.
inline void rowIdChangedInTheTable(const QString& path)
{
    exec(path, kTable);
    const qsizetype page = qsizetype(rootPage(path, "t") - 1) * kPageSize;
    QByteArray bytes = readFile(path);
    auto byte = [&](qsizetype at) { return uint8_t(bytes[page + at]); };
    const int cells = byte(3) << 8 | byte(4);
    for (int c = 0; c < cells; ++c) {
        const qsizetype cell = byte(8 + 2 * c) << 8 | byte(9 + 2 * c);
        // A small record's length and a row id below 128 are one byte each.
        if (byte(cell + 1) == 30) {
            bytes[page + cell + 1] = char(25);
            writeFile(path, bytes);
            return;
        }
    }
    throw std::runtime_error("row 30 not found");
}

// Both damaged files, by name.
struct DamagedFile {
    const char* name;
    void (*damage)(const QString& path);
};
inline constexpr DamagedFile kFiles[] = {{"IndexEntryKeptForADeletedRow", indexEntryKeptForADeletedRow},
                                         {"RowIdChangedInTheTable", rowIdChangedInTheTable}};

} // namespace damagedindex
} // namespace testsupport
