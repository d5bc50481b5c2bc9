#pragma once
// A cursor over one prepared SQLite statement: it steps the statement and keeps only the
// current row. A column's value is converted to a Variant (by the column's declared type)
// only when it is first read on a row, so a walk that only steps costs no conversions.
// A move past a row nobody read does not step the statement at all once SQLite has counted
// the run's rows: a walk that only counts them costs one count. The statement catches up
// with the current row when a value of it is read.
#include "platform/ado/Provider.h"
#include "platform/ado/SqliteDatabase.h"
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;

namespace ado {

class SqliteCursor : public ProviderCursor {
public:
    // Takes over statement and steps to the first row; a failing step throws ProviderError.
    SqliteCursor(std::shared_ptr<SqliteDatabase> database, sqlite3_stmt* statement);
    ~SqliteCursor() override;

    int fieldCount() const override { return static_cast<int>(columns_.size()); }
    QString fieldName(int index) const override;
    int32_t fieldType(int index) const override;
    int32_t declaredFieldType(int index) const override { return column(index).declaredType; }
    const automation::Variant& value(int index) const override;
    StoredValue storedValue(int index) const override;
    void moveFirst() override;
    void moveNext() override;

private:
    struct Column {
        QString name;
        int32_t declaredType = 0; // adEmpty: the value's storage class decides
        // Of the row numbered rowSerial_ when storageRow / valueRow equal it; stale otherwise.
        mutable uint64_t storageRow = 0;
        mutable uint64_t valueRow = 0;
        mutable int storageClass = 0;
        mutable automation::Variant value;
    };
    void step();
    void endRows(); // no current row: the run is over, the values of its last row are let go
    // Steps the statement to the current row, which moves past unread rows left behind, and
    // marks the row read. kNoCurrentRecord when the run ends before it (the rows changed
    // since they were counted).
    void catchUp() const
    {
        if (atEnd_ || stepped_ == position_) [[likely]]
            rowRead_ = true;
        else
            stepToCurrentRow();
    }
    void stepToCurrentRow() const;
    const Column& column(int index) const
    {
        if (index < 0 || index >= fieldCount()) [[unlikely]]
            noSuchColumn();
        return columns_[static_cast<size_t>(index)];
    }
    [[noreturn]] static void noSuchColumn();
    // The current row's storage class of a column (c, whose value is value), read before any
    // conversion of the value (SQLite leaves it undefined afterwards).
    int storageClass(const Column& c, sqlite3_value* value) const;
    int storageClass(int index) const;

    std::shared_ptr<SqliteDatabase> database_;
    sqlite3_stmt* statement_;
    std::vector<Column> columns_;
    uint64_t rowSerial_ = 0; // counts the rows moved to; 0 is no row
    // This run of the statement (since it was started or MoveFirst): the rows it has stepped
    // to, the current row (both counted from 1), and its row count once SQLite counted it.
    uint64_t stepped_ = 0;
    uint64_t position_ = 0;
    std::optional<uint64_t> rowCount_;
    bool countable_ = true; // false once the statement's rows could not be counted
    mutable bool rowRead_ = false;
};

} // namespace ado
