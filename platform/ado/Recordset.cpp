/*
 * Implements the Recordset automation object over a provider cursor held through a shared
 * CursorHandle. open checks its arguments, runs the command through the connection and keeps both
 * the handle and the connection. Navigation, Fields and holdRead all go through openCursor, which
 * raises kObjectClosed when no handle is held. Moves and holdRead run through the handle's call.
 * The dispatch table maps the scripting members onto these methods.
 */
#include "platform/ado/Recordset.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/CursorHandle.h"

using automation::Args;
using automation::ComPtr;
using automation::DispId;
using automation::DispatchTable;
using automation::Variant;

namespace ado {

const automation::Guid Recordset::kIid = automation::Guid::fromString("{19A0FCEC-5258-48FD-B4AD-C4DE83663220}");

namespace {
enum Member : DispId {
    // The dispatch ids follow from 1 in declaration order, so inserting a member renumbers every
    // later one.
    kCursorLocation = 1, kCursorType, kLockType, kOpen, kEof, kMoveFirst, kMoveNext, kFields, kState, kClose,
};
const QString kSource = QStringLiteral("ADODB.Recordset");

[[noreturn]] void badArguments()
{
    runtime::raiseError(err::kBadArguments,
                           QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in "
                                          "conflict with one another."),
                           kSource);
}

[[noreturn]] void closed()
{
    raiseObjectClosed(kSource);
}
} // namespace

ComPtr<Recordset> Recordset::create() { return ComPtr<Recordset>::adopt(new Recordset()); }

Recordset::~Recordset()
{
    // The handle may outlive the recordset in Fields objects, so the cursor inside it is released
    // here rather than left with them.
    if (cursor_)
        cursor_->cursor.reset();
}

void Recordset::setCursorLocation(int32_t location)
{
    if (state() == adStateOpen)
        raiseObjectOpen(kSource);
    if (location != adUseServer && location != adUseClient)
        badArguments();
    cursorLocation_ = location;
}

void Recordset::open(const QString& source, Connection* connection, int32_t cursorType, int32_t lockType,
                     int32_t options)
{
    if (state() == adStateOpen)
        raiseObjectOpen(kSource);
    // Any lock type from adLockUnspecified to adLockBatchOptimistic passes except 0, which the
    // range test alone would let through.
    if (cursorType < adOpenUnspecified || cursorType > adOpenStatic || lockType < adLockUnspecified ||
        lockType == 0 || lockType > adLockBatchOptimistic)
        badArguments();
    if (!connection || connection->state() != adStateOpen)
        runtime::raiseError(err::kConnectionUnusable,
                               QStringLiteral("The connection cannot be used to perform this operation. It is either "
                                              "closed or invalid in this context."),
                               kSource);
    QString command = source;
    // Text, unspecified and unknown options run the source as it stands. A table name is quoted
    // with its double quotes doubled, so My"T becomes SELECT * FROM "My""T". Any other option is
    // refused.
    switch (options) {
    case adCmdUnspecified:
    case adCmdText:
    case adCmdUnknown: break;
    case adCmdTable: command = QStringLiteral("SELECT * FROM \"%1\"").arg(QString(source).replace(u'"', QStringLiteral("\"\""))); break;
    default: badArguments();
    }
    // If execute throws, nothing below runs and cursor_ keeps its empty value, so the recordset
    // stays closed.
    cursor_ = connection->execute(command); // failures land in the connection's Errors
    connection_ = connection;
    // Unspecified types keep the current ones (adOpenForwardOnly and adLockReadOnly by default),
    // so a later open that leaves them unspecified keeps the types of an earlier open.
    if (cursorType != adOpenUnspecified)
        cursorType_ = cursorType;
    if (lockType != adLockUnspecified)
        lockType_ = lockType;
}

ProviderCursor& Recordset::openCursor() const
{
    if (!cursor_)
        closed();
    return cursor_->open();
}

bool Recordset::eof() const { return openCursor().atEnd(); }

void Recordset::moveFirst()
{
    ProviderCursor& cursor = openCursor();
    connection_->errors().clear(); // a call that can fail starts with no errors
    cursor_->call(cursor, [](ProviderCursor& current) { current.moveFirst(); });
}

std::shared_ptr<void> Recordset::holdRead()
{
    ProviderCursor& cursor = openCursor();
    connection_->errors().clear();
    return cursor_->call(cursor, [](ProviderCursor& current) { return current.holdRead(); });
}

void Recordset::moveNext()
{
    ProviderCursor& cursor = openCursor();
    // The errors are cleared by a move that succeeds and replaced by one that fails, as
    // clearing them first would; a move that cannot start (at EOF) leaves them.
    if (!cursor_->call(cursor, [](ProviderCursor& current) { return current.moveNext(); }))
        raiseNoCurrentRecord(kSource);
    connection_->errors().clear();
}

ComPtr<Fields> Recordset::fields() const
{
    openCursor();
    return Fields::create(cursor_);
}

// Open only while a handle is held and its cursor is set; close and the destructor reset that
// cursor.
int32_t Recordset::state() const { return cursor_ && cursor_->cursor ? adStateOpen : adStateClosed; }

void Recordset::close()
{
    // Closing a recordset that is already closed raises kObjectClosed rather than doing nothing.
    if (state() != adStateOpen)
        closed();
    // The cursor is reset inside the handle before the handle is dropped, since Fields made by
    // fields() share the same handle and would otherwise keep the cursor.
    cursor_->cursor.reset();
    cursor_.reset();
    connection_.reset();
}

const DispatchTable<Recordset>& Recordset::dispatchTable()
{
    // Built once on first use and shared by every Recordset.
    static const DispatchTable<Recordset> table = [] {
        DispatchTable<Recordset> t;
        readWrite(
            t, "CursorLocation", kCursorLocation,
            [](Recordset& rs, Args&, Variant& r) { r = Variant(rs.cursorLocation()); },
            [](Recordset& rs, const Variant& v) { rs.setCursorLocation(v.toLong()); });
        readOnly(t, "CursorType", kCursorType, 0, [](Recordset& rs, Args&, Variant& r) { r = Variant(rs.cursorType()); });
        readOnly(t, "LockType", kLockType, 0, [](Recordset& rs, Args&, Variant& r) { r = Variant(rs.lockType()); });
        method(t, "Open", kOpen, 5, [](Recordset& rs, Args& args, Variant&) {
            ComPtr<Connection> connection;
            // The second argument must be an object or empty. Empty leaves connection null, which
            // open reports as an unusable connection.
            const Variant& active = args[1].target();
            if (active.type() == automation::VarType::Object)
                connection = active.toObject().query<Connection>();
            else if (!active.isEmpty())
                badArguments();
            // An empty optional argument takes its fallback: Open "T", cn with no more arguments
            // runs with adOpenUnspecified, adLockUnspecified and adCmdUnspecified.
            auto number = [&](size_t i, int32_t fallback) {
                return args[i].target().isEmpty() ? fallback : args[i].target().toLong();
            };
            rs.open(args[0].target().toString(), connection.get(), number(2, adOpenUnspecified),
                    number(3, adLockUnspecified), number(4, adCmdUnspecified));
        });
        readOnly(t, "EOF", kEof, 0, [](Recordset& rs, Args&, Variant& r) { r = Variant::fromBool(rs.eof()); });
        method(t, "MoveFirst", kMoveFirst, 0, [](Recordset& rs, Args&, Variant&) { rs.moveFirst(); });
        method(t, "MoveNext", kMoveNext, 0, [](Recordset& rs, Args&, Variant&) { rs.moveNext(); });
        readOnly(t, "Fields", kFields, 0, [](Recordset& rs, Args&, Variant& r) {
            r = Variant(static_cast<automation::Dispatch*>(rs.fields().get()));
        });
        stateAndClose(t, kState, kClose);
        return t;
    }();
    return table;
}

} // namespace ado
