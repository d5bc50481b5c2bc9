/*
 * Builds a SQLite database file of a given row count under dir_: the constructor creates a
 * ten-column staff table and fills it with one INSERT driven by a recursive CTE. connectionString
 * returns a Jet-style string that names that file, for the ADO layer. exec turns any SQLite error
 * into an exception.
 */
#include "StaffTable.h"
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

void exec(sqlite3* db, const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite may leave message null, hence the fallback; the text is copied before
        // sqlite3_free releases it.
        const std::string text = message ? message : "unknown failure";
        sqlite3_free(message);
        throw std::runtime_error(text);
    }
}

} // namespace

// path_ is built from dir_, so dir_ must be declared before path_ in the class.
StaffTable::StaffTable(int rows) : path_(dir_.filePath(QStringLiteral("staff.mdb"))), rows_(rows)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot create the benchmark database");
    // Row i gets id 1000 + i; for i = 5 that is id 1005, department HK Branch (5 % 4 = 1), grade
    // Jounior (5 % 3 = 2) and MPF exempted (5 % 5 = 0), while every 97th date and 7th remark is
    // NULL.
    exec(db, R"(CREATE TABLE staff (
          id INTEGER PRIMARY KEY, name VARCHAR(50) NOT NULL, date_of_birth DATE, hkid_no VARCHAR(11),
          department_id VARCHAR(20), grade VARCHAR(10), mpf_exempted YESNO, employment_remark LONGTEXT,
          create_date TIMESTAMP, telephone_no VARCHAR(30));)");
    // Values vary the way the demo's do: repeating departments and grades, some NULLs.
    exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(rows) +
                 ") INSERT INTO staff SELECT 1000 + i, 'Staff Member ' || i,"
                 " CASE WHEN i % 97 = 0 THEN NULL ELSE date('1960-01-01', '+' || (i * 7 % 15000) || ' days') END,"
                 " printf('X%06d(%d)', i % 1000000, i % 10),"
                 " CASE i % 4 WHEN 0 THEN 'MainBranch' WHEN 1 THEN 'HK Branch' WHEN 2 THEN 'KLN Branch' ELSE 'NT Branch' END,"
                 " CASE i % 3 WHEN 0 THEN 'Senior' WHEN 1 THEN 'General' ELSE 'Jounior' END,"
                 " i % 5 = 0,"
                 " CASE WHEN i % 7 = 0 THEN NULL ELSE 'Remark number ' || i END,"
                 " datetime('2023-01-01 08:00:00', '+' || i || ' minutes'),"
                 " printf('5550 %04d', i % 10000) FROM n;");
    sqlite3_close(db);
}

QString StaffTable::connectionString() const
{
    // Data Source is the file path, followed by the Admin user and an empty database password.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + path_ +
           QStringLiteral(";User Id=Admin;Jet OLEDB:Database Password=");
}
