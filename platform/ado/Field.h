#pragma once
// Field and Fields: the columns of a recordset's current row. They read the recordset's
// cursor as it stands when asked, so a Field taken once follows MoveFirst and MoveNext.
#include "platform/ado/AdoObject.h"
#include "platform/ado/Provider.h"
#include <memory>

namespace ado {

struct CursorHandle;

// One column. Members Name, Type, Value (the default member). Value is Null for SQL NULL;
// at EOF it raises the no-current-record error (kNoCurrentRecord), after Close kObjectClosed.
class Field : public AdoObject<Field> {
public:
    static const automation::Guid kIid; // {C861E7F9-2187-4621-98FB-7EF8B9BF6020}
    static automation::ComPtr<Field> create(std::shared_ptr<CursorHandle> cursor, int index);

    QString name() const;
    int32_t type() const; // DataType code
    automation::Variant value() const;
    // The value as the store holds it (see StoredValue), with value()'s errors.
    StoredValue storedValue() const;

    static const automation::DispatchTable<Field>& dispatchTable();

private:
    Field(std::shared_ptr<CursorHandle> cursor, int index, int32_t declaredType)
        : cursor_(std::move(cursor)), index_(index), declaredType_(declaredType) {}
    std::shared_ptr<CursorHandle> cursor_;
    int index_;
    int32_t declaredType_; // ProviderCursor::declaredFieldType: adEmpty when the value decides
};

// The columns of a recordset. Members Count, Item(index or name) (the default member).
class Fields : public AdoObject<Fields> {
public:
    static const automation::Guid kIid; // {6A74F29F-75C7-4427-A5A5-438DF6C56DE6}
    static automation::ComPtr<Fields> create(std::shared_ptr<CursorHandle> cursor);

    int32_t count() const;
    // Zero-based position, or a name without regard to case; kItemNotFound otherwise.
    automation::ComPtr<Field> item(int32_t index) const;
    automation::ComPtr<Field> item(const QString& name) const;

    static const automation::DispatchTable<Fields>& dispatchTable();

private:
    explicit Fields(std::shared_ptr<CursorHandle> cursor) : cursor_(std::move(cursor)) {}
    std::shared_ptr<CursorHandle> cursor_;
};

} // namespace ado
