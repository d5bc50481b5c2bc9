#pragma once
// A staff-like table (the demo's ten fields and declared types) with many generated rows,
// written into an SQLite file in a fresh temporary folder.
#include <QString>
#include <QTemporaryDir>

class StaffTable {
public:
    explicit StaffTable(int rows);
    QString path() const { return path_; }
    QString connectionString() const;
    int rows() const { return rows_; }

    static constexpr const char* kQuery = "select * from staff order by id asc";

private:
    QTemporaryDir dir_;
    QString path_;
    int rows_;
};
