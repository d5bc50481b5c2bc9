#pragma once
// Counting the rows of a statement's run without stepping through them, where that count is
// the rows stepping would reach, and a walk that passes over rows nobody reads by that count.
#include <cstdint>
#include <optional>

struct sqlite3_stmt;

namespace ado {

// The rows statement gives in its current run, from a count over its own SQL run in the read
// transaction the statement holds, so both see the same data. Only for a statement that is
// running (stepped to a row), reads only, has no parameters and computes nothing that can fail
// on a row (no function, aggregate, virtual table or joined text: a count computes no result
// column, so it would count a row whose column fails), and whose count reads the very b-trees
// the statement reads (not an index in place of its table, whose rows a damaged file may hold
// apart from the table's). nullopt otherwise, and where the count cannot be had (its SQL does
// not make a subquery, the count fails): step instead.
std::optional<uint64_t> countRowsOf(sqlite3_stmt* statement);

// Where a walk stands in one run of a statement that it may move through faster than the
// statement steps: once the run's rows are counted, a move past a row nobody read only counts
// along, and the statement is stepped up to the walk's row when that row is read (lag()).
class CountedRun {
public:
    void start() { *this = CountedRun(); }   // a new run, before its first step
    void end() { stepped_ = position_ = 0; } // the run has no more rows
    // The statement stepped to its next row (to the walk's, or on towards it).
    void stepped()
    {
        if (++stepped_ > position_)
            position_ = stepped_;
    }
    // Moves the walk one row on without a step, counting the run's rows first when that has
    // not been done; false where they cannot be counted (the statement steps instead).
    bool passOver(sqlite3_stmt* statement)
    {
        if (!rows_ || !passing_) [[unlikely]]
            return countAndPassOver(statement);
        ++position_;
        return true;
    }
    bool pastLastRow() const { return rows_ && position_ > *rows_; }
    // The rows the statement has to step to stand on the walk's row.
    uint64_t lag() const { return position_ - stepped_; }
    // No row is passed over for the rest of this run: the rows it reads may change (another
    // statement runs on the connection), and a count taken before or after that would not be
    // what its statement steps to.
    void stop() { passing_ = false; }

private:
    bool countAndPassOver(sqlite3_stmt* statement);

    uint64_t stepped_ = 0;  // rows the statement has stepped to, counted from 1
    uint64_t position_ = 0; // the walk's row, counted from 1
    std::optional<uint64_t> rows_;
    bool passing_ = true;
};

} // namespace ado
