#pragma once
// The load both forms share: check that the demo database exists, connect, open one query
// and copy its records into a grid. Recordset and connection are closed again at the end,
// also when a step fails; the grid keeps the copied rows.
#include <QString>

class GridControl;

void LoadQuery(const QString& databasePath, const QString& query, GridControl& grid);
