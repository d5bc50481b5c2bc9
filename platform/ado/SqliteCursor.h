#pragma once
// A cursor over one prepared SQLite statement: it steps the statement and keeps only the
// current row. A column's value is converted to a Variant (by the column's declared type)
// only when it is first read on a row, so a walk that only steps costs no conversions. A walk
// that reads nothing does not even step where SQLite can count the run's rows (CountedRun):
// the statement steps up to the walk's row when a value of it is read.
#include "platform/ado/ErrorRecord.h"
#include "platform/ado/Provider.h"
#include "platform/ado/SqliteDatabase.h"
#include "platform/ado/SqliteRowCount.h"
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
    int32_t declaredFieldType(int index) const override { return column(index).declaredType; }
    int32_t fieldType(int index) override;
    const automation::Variant& value(int index) override;
    StoredValue storedValue(int index) override;
    bool atEnd() const override { return atEnd_; }
    void moveFirst() override;
    bool moveNext() override;
    std::shared_ptr<void> holdRead() override;

    // Another statement is about to run on the database and may change the rows this one
    // reads: the statement steps to the walk's row now, as a walk that read every row would
    // stand, and steps from there to the end of the run. A failing step is kept for the next
    // read or move of this cursor.
    void beforeAnotherStatementRuns();

private:
    struct Column {
        QString name;
        int32_t declaredType = 0; // adEmpty: the value's storage class decides
        // Of the row numbered rowSerial_ when storageRow / valueRow equal it; stale otherwise.
        uint64_t storageRow = 0;
        uint64_t valueRow = 0;
        int storageClass = 0;
        automation::Variant value;
    };
    void step();
    void endRun(); // no current row: the statement is reset, the values of its last row let go
    // The statement on the walk's row, which is then read. kNoCurrentRecord when the run ends
    // before it; a failure kept from beforeAnotherStatementRuns() is thrown here.
    void toCurrentRow()
    {
        if (run_.lag() != 0) [[unlikely]]
            stepToCurrentRow();
        rowRead_ = true;
    }
    void stepToCurrentRow();
    size_t columnAt(int index) const
    {
        if (index < 0 || index >= fieldCount()) [[unlikely]]
            noSuchColumn();
        return static_cast<size_t>(index);
    }
    const Column& column(int index) const { return columns_[columnAt(index)]; }
    Column& column(int index) { return columns_[columnAt(index)]; }
    [[noreturn]] static void noSuchColumn();
    // The current row's storage class of column c (whose value is value), read before any
    // conversion of the value (SQLite leaves it undefined afterwards).
    int storageClass(Column& c, sqlite3_value* value);
    int storageClass(int index);

    std::shared_ptr<SqliteDatabase> database_;
    sqlite3_stmt* statement_;
    std::vector<Column> columns_;
    uint64_t rowSerial_ = 0; // counts the rows moved to; 0 is no row
    CountedRun run_;
    bool atEnd_ = true;
    bool rowRead_ = false;
    std::optional<ProviderError> lostRow_; // the walk's row could not be stepped to
};

} // namespace ado
