#pragma once
// The demo database: where it lives, and opening a connection to it through the Jet provider.
#include "platform/ado/Connection.h"
#include <QString>

namespace DBConnect {

// Full path of the demo database; empty until a form builds it.
extern QString g_DatabasePath;

// "demo.mdb" in folder (a separator added when the folder lacks one).
QString DemoDatabasePath(const QString& folder);

// The connection string for the database at path (its password is empty).
QString ConnectionStringFor(const QString& databasePath);

// Closes an earlier connection in Conn, then opens a new one read and write. On failure the
// user sees every ADO error of the attempt in one message box, Conn is left empty and Success
// is False.
void ConnectDatabase(const QString& DatabasePath, automation::ComPtr<ado::Connection>& Conn, bool& Success);

// Closes an open connection, ignoring failures, and lets go of it.
void CloseConnection(automation::ComPtr<ado::Connection>& Conn);

} // namespace DBConnect
