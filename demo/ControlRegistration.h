#pragma once
// Makes sure the grid control library is registered, so that the forms can create
// "HalvernGridCtl.HalvernGrid" by its ProgID.
#include <QString>

// The control library that ships beside the program.
QString GridControlLibraryPath();

// Registers the library at libraryPath; on failure tells the user why and answers false.
bool RegisterGridControl(const QString& libraryPath);
