#pragma once
// A database file in a fresh temporary folder, filled with SQL straight through SQLite,
// and a connection string that opens it through the Jet-compatible provider.
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include <QString>
#include <QTemporaryDir>

class ScratchDatabase {
public:
    explicit ScratchDatabase(const char* sql = nullptr);
    QString path() const { return path_; }
    QString folder() const { return dir_.path(); }
    void exec(const char* sql) const;
    static QString connectionStringFor(const QString& path);
    QString connectionString() const { return connectionStringFor(path_); }

    // An open connection on the file, as the demo makes it, and a recordset of query on it.
    automation::ComPtr<ado::Connection> connect() const;
    automation::ComPtr<ado::Recordset> query(ado::Connection& connection, const QString& sql) const;

private:
    QTemporaryDir dir_;
    QString path_;
};
