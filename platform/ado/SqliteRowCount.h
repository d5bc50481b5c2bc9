#pragma once
// How many rows a running statement gives, counted by SQLite without stepping through them.
#include <cstdint>
#include <optional>

struct sqlite3_stmt;

namespace ado {

// The rows statement gives in its current run, from a count over its own SQL run in the read
// transaction the statement holds, so both see the same data. Only for a statement that is
// running (stepped to a row), reads only and has no parameters; nullopt where the count
// cannot be had (its SQL does not make a subquery, the count fails): step instead.
std::optional<uint64_t> countRowsOf(sqlite3_stmt* statement);

} // namespace ado
