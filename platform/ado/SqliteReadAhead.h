#pragma once
// A file system for SQLite over the process's default one that reads a database file's
// pages in runs while SQLite walks them in order, so that a walk over the file costs one
// read call per run of pages rather than one per page.
namespace ado {

// The name to open a connection with; the file system is registered on the first call.
const char* readAheadFileSystem();

} // namespace ado
