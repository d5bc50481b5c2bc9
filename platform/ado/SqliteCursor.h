#pragma once
// A cursor over one prepared SQLite statement: it steps the statement and keeps only the
// current row. A column's value is converted to a Variant (by the column's declared type)
// only when it is first read on a row, so a walk that only steps costs no conversions.
#include "platform/ado/Provider.h"
#include "platform/ado/SqliteDatabase.h"
#include <memory>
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
    uint64_t rowSerial_ = 0; // counts the rows stepped to; 0 is no row
};

} // namespace ado
