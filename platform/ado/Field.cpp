/*
 * Implements Field and Fields over a CursorHandle that they share with the recordset and
 * connection, along with the handle's out-of-line failure paths. Each read first calls open(), so
 * once the handle's cursor has been emptied every member raises kObjectClosed. Provider calls go
 * through call(), which hands a ProviderError to the connection's fail. A Field holds only a
 * column index and reads the cursor's current row on every call. Fields builds a new Field for
 * each Item request.
 */
#include "platform/ado/Field.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/AdoConstants.h"
#include "platform/ado/Connection.h"
#include "platform/ado/CursorHandle.h"

using automation::Args;
using automation::ComPtr;
using automation::DispId;
using automation::DispatchTable;
using automation::Variant;

namespace ado {

const automation::Guid Field::kIid = automation::Guid::fromString("{C861E7F9-2187-4621-98FB-7EF8B9BF6020}");
const automation::Guid Fields::kIid = automation::Guid::fromString("{6A74F29F-75C7-4427-A5A5-438DF6C56DE6}");

void CursorHandle::closed()
{
    // The source is ADODB.Recordset even when a Field or Fields call reaches this.
    raiseObjectClosed(QStringLiteral("ADODB.Recordset"));
}

// The connection that made the cursor fills its Errors with the provider's records and throws the
// first one.
void CursorHandle::fail(const ProviderError& failure) const { connection->fail(failure.records()); }

namespace {
enum FieldMember : DispId { kValue = 0, kName = 1, kType = 2 };
enum FieldsMember : DispId { kItem = 0, kCount = 1 };

[[noreturn]] void itemNotFound() { raiseItemNotFound(QStringLiteral("ADODB.Fields")); }
[[noreturn]] void noCurrentRecord() { raiseNoCurrentRecord(QStringLiteral("ADODB.Field")); }
} // namespace

ComPtr<Field> Field::create(std::shared_ptr<CursorHandle> cursor, int index)
{
    // The declared type is read once, at creation. If the handle is already closed, adEmpty is
    // stored and later calls raise through open().
    const int32_t declared = cursor->cursor ? cursor->cursor->declaredFieldType(index) : int32_t(adEmpty);
    return ComPtr<Field>::adopt(new Field(std::move(cursor), index, declared));
}

QString Field::name() const { return cursor_->open().fieldName(index_); }

// A declared type holds for every row and is known without asking the cursor; an
// expression's type is its current value's, which is read for it.
int32_t Field::type() const
{
    // open() runs before the cached type is returned, so a closed cursor raises kObjectClosed
    // instead of answering with a stale type.
    ProviderCursor& cursor = cursor_->open();
    if (declaredType_ != adEmpty)
        return declaredType_;
    // Without a declared type, as for an expression column, the result follows the current row's
    // value and can differ from row to row.
    return cursor_->call(cursor, [this](ProviderCursor& current) { return current.fieldType(index_); });
}

// A value that cannot be read fails the call: it is never passed on as blank. Without a
// current row the cursor gives Null (no stored form), which is then told from a value.
Variant Field::value() const
{
    ProviderCursor& cursor = cursor_->open();
    const Variant& value =
        cursor_->call(cursor, [this](ProviderCursor& current) -> const Variant& { return current.value(index_); });
    // Null counts as no current record only when the cursor is at its end; a SQL NULL in a real
    // row is returned as Null.
    if (value.isNull() && cursor.atEnd())
        noCurrentRecord();
    return value;
}

StoredValue Field::storedValue() const
{
    ProviderCursor& cursor = cursor_->open();
    const StoredValue stored =
        cursor_->call(cursor, [this](ProviderCursor& current) { return current.storedValue(index_); });
    // The same test applies here: Kind::None at the end raises, while None inside a row is
    // returned.
    if (stored.kind == StoredValue::Kind::None && cursor.atEnd())
        noCurrentRecord();
    return stored;
}

// The layer never writes back to the store: every member is read-only.
const DispatchTable<Field>& Field::dispatchTable()
{
    static const DispatchTable<Field> table = [] {
        DispatchTable<Field> t;
        readOnly(t, "Value", kValue, 0, [](Field& f, Args&, Variant& r) { r = f.value(); });
        readOnly(t, "Name", kName, 0, [](Field& f, Args&, Variant& r) { r = Variant(f.name()); });
        readOnly(t, "Type", kType, 0, [](Field& f, Args&, Variant& r) { r = Variant(f.type()); });
        return t;
    }();
    return table;
}

ComPtr<Fields> Fields::create(std::shared_ptr<CursorHandle> cursor)
{
    return ComPtr<Fields>::adopt(new Fields(std::move(cursor)));
}

// The count is asked of the cursor on every call, so it always matches the cursor's current
// columns.
int32_t Fields::count() const { return cursor_->open().fieldCount(); }

ComPtr<Field> Fields::item(int32_t index) const
{
    // With three columns, 0 to 2 are found, and -1 or 3 raise kItemNotFound.
    if (index < 0 || index >= count())
        itemNotFound();
    return Field::create(cursor_, index);
}

ComPtr<Field> Fields::item(const QString& name) const
{
    const ProviderCursor& cursor = cursor_->open();
    // The search is linear and ignores case. When two columns share a name, the first one wins.
    for (int i = 0; i < cursor.fieldCount(); ++i)
        if (cursor.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return Field::create(cursor_, i);
    itemNotFound();
}

const DispatchTable<Fields>& Fields::dispatchTable()
{
    static const DispatchTable<Fields> table = [] {
        DispatchTable<Fields> t;
        readOnly(t, "Item", kItem, 1, [](Fields& f, Args& args, Variant& r) {
            const Variant& index = args[0].target();
            const ComPtr<Field> field =
                index.type() == automation::VarType::String ? f.item(index.rawString()) : f.item(index.toLong());
            r = Variant(static_cast<automation::Dispatch*>(field.get()));
        });
        readOnly(t, "Count", kCount, 0, [](Fields& f, Args&, Variant& r) { r = Variant(f.count()); });
        return t;
    }();
    return table;
}

} // namespace ado
