#include "demo/DBConnect.h"
#include "demo/ErrorText.h"
#include "platform/ado/ConnectionString.h"
#include "platform/runtime/MessageBox.h"

namespace DBConnect {

using automation::ComPtr;

QString g_DatabasePath;

QString DemoDatabasePath(const QString& folder)
{
    QString path = folder;
    if (!path.endsWith(u'/'))
        path += u'/';
    return path + QStringLiteral("demo.mdb");
}

QString ConnectionStringFor(const QString& databasePath)
{
    // Quoted, so that no character of the path can end the value or add a setting.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + ado::ConnectionString::quoted(databasePath) +
           QStringLiteral(";User Id=Admin;Jet OLEDB:Database Password=");
}

void CloseConnection(ComPtr<ado::Connection>& Conn)
{
    if (Conn && Conn->state() != ado::adStateClosed) {
        try {
            Conn->close();
        } catch (const runtime::RuntimeError&) {
            // Closing is tidying up; a connection that will not close is dropped all the same.
        }
    }
    Conn.reset();
}

void ConnectDatabase(const QString& DatabasePath, ComPtr<ado::Connection>& Conn, bool& Success)
{
    Success = true;
    CloseConnection(Conn);
    try {
        Conn = ado::Connection::create();
        Conn->setConnectionString(ConnectionStringFor(DatabasePath));
        Conn->setMode(ado::adModeReadWrite);
        Conn->setConnectionTimeout(30);
        Conn->open(QString(), QString(), QString(), ado::adCmdUnspecified);
    } catch (const runtime::RuntimeError& failure) {
        runtime::messageBox(adoErrorList(Conn.get(), failure), runtime::vbOKOnly);
        Success = false;
        CloseConnection(Conn);
    }
}

} // namespace DBConnect
