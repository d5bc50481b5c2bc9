/*
 * Loads one query's rows into a grid. It checks the file exists, connects through DBConnect, and
 * opens a server-side dynamic recordset. It then hands the recordset and the connection to the
 * grid's DataSource. OpenedForLoad closes both however LoadQuery leaves, including when open or
 * putRef throws.
 */
#include "demo/LoadQuery.h"
#include "demo/DBConnect.h"
#include "demo/GridControl.h"
#include "platform/ado/Recordset.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/MessageBox.h"

using automation::ComPtr;
using automation::Variant;

namespace {

// Closes what a load opened, whichever way the load ends.
struct OpenedForLoad {
    ComPtr<ado::Connection> connection;
    ComPtr<ado::Recordset> recordset;
    ~OpenedForLoad()
    {
        // The recordset is closed before the connection it was opened on, and its close failure is
        // swallowed so the connection still gets closed.
        if (recordset && recordset->state() != ado::adStateClosed) {
            try {
                recordset->close();
            } catch (const runtime::RuntimeError&) {
                // Nothing to tell: the rows are copied already and the recordset is dropped.
            }
        }
        recordset.reset();
        DBConnect::CloseConnection(connection);
    }
};

} // namespace

void LoadQuery(const QString& databasePath, const QString& query, GridControl& grid)
{
    // A missing file is reported plainly and nothing is opened.
    if (!runtime::fileExists(databasePath)) {
        runtime::messageBox(QStringLiteral("Cannot connect to database because demo database is not found!"),
                            runtime::vbOKOnly);
        return;
    }
    OpenedForLoad opened;
    bool success = false;
    DBConnect::ConnectDatabase(databasePath, opened.connection, success);
    if (!success)
        return;

    opened.recordset = ado::Recordset::create();
    opened.recordset->setCursorLocation(ado::adUseServer);
    opened.recordset->open(query, opened.connection.get(), ado::adOpenDynamic, ado::adLockOptimistic, ado::adCmdText);
    // An empty result leaves DataSource unset, so the grid keeps what it held before.
    if (!opened.recordset->eof()) {
        opened.recordset->moveFirst();
        Variant recordset(static_cast<automation::Dispatch*>(opened.recordset.get()));
        Variant connection(static_cast<automation::Dispatch*>(opened.connection.get()));
        grid.putRef(HalvernGridCtl::dispid::DataSource, {Variant::byRef(recordset), Variant::byRef(connection)});
    }
}
