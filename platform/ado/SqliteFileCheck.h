#pragma once
// Checks that a database file is whole before the provider hands out a connection on it.
// SQLite opens lazily and reads a short or damaged file as if the missing pages were zeros,
// so without these checks a truncated file loads as fewer or blank rows instead of failing.
#include <QString>

struct sqlite3;

namespace ado {

// The file's header, before SQLite touches it: SQLITE_NOTADB for a file too short for a
// header or without the SQLite signature (an empty file is not a database here, although
// SQLite would take it for a new one), SQLITE_CORRUPT when the page count the header records
// does not match the file's size; SQLITE_OK otherwise. While a journal or write-ahead log
// lies beside the file the size is left to SQLite, which completes or undoes that work.
int checkFileHeader(const QString& path);

// The opened database's contents in one read of the file: the structure of every page and the
// record header of every row, so a damaged page or record fails the open rather than a later
// read.
// Returns SQLite's result code (SQLITE_CORRUPT for a failed check); detail says what failed.
int checkContents(sqlite3* db, QString& detail);

} // namespace ado
