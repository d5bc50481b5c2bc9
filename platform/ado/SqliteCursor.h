#pragma once
// A cursor over one prepared SQLite statement: it steps the statement and keeps only the
// current row, converted to Variants by the columns' declared types.
#include "platform/ado/Provider.h"
#include "platform/ado/SqliteDatabase.h"
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace ado {

class SqliteCursor : public ProviderCursor {
public:
    // Takes over statement and steps to the first row; a failing step throws ProviderError.
    SqliteCursor(std::shared_ptr<SqliteDatabase> database, sqlite3_stmt* statement);
    ~SqliteCursor() override;

    int fieldCount() const override { return static_cast<int>(columns_.size()); }
    QString fieldName(int index) const override;
    int32_t fieldType(int index) const override;
    const automation::Variant& value(int index) const override;
    bool atEnd() const override { return atEnd_; }
    void moveFirst() override;
    void moveNext() override;

private:
    struct Column {
        QString name;
        int32_t declaredType = 0; // adEmpty: the value's storage class decides
        int storageClass = 0;     // of the current row's value
    };
    void step();
    const Column& column(int index) const;

    std::shared_ptr<SqliteDatabase> database_;
    sqlite3_stmt* statement_;
    std::vector<Column> columns_;
    std::vector<automation::Variant> row_;
    bool atEnd_ = true;
};

} // namespace ado
