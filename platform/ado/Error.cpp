/*
 * Implements the Error and Errors automation objects. Errors owns a vector of Error objects, each
 * built by append from an ErrorRecord and never changed afterward. Each dispatch table binds
 * member names and ids to lambdas that call the public accessors, and each table is built once, on
 * first use.
 */
#include "platform/ado/Error.h"
#include "platform/ado/AdoErrors.h"
#include "platform/ado/AdoConstants.h"

using automation::Args;
using automation::ComPtr;
using automation::DispId;
using automation::DispatchTable;
using automation::Variant;

namespace ado {

const automation::Guid Error::kIid = automation::Guid::fromString("{067FE8A1-0224-46E9-A9E5-AFD47BB2C9BD}");
const automation::Guid Errors::kIid = automation::Guid::fromString("{DFBEFA81-0DC1-4484-B874-265E153F25D0}");

namespace {
enum ErrorMember : DispId { kNumber = 1, kDescription, kNativeError, kSqlState, kSource, kHelpFile, kHelpContext };
// Errors' Item has id 0, like Fields' Item and Field's Value.
enum ErrorsMember : DispId { kItem = 0, kCount = 1, kClear = 2 };
} // namespace

ComPtr<Error> Error::create(ErrorRecord record) { return ComPtr<Error>::adopt(new Error(std::move(record))); }

const DispatchTable<Error>& Error::dispatchTable()
{
    // As a function-local static, the table is initialised once, on the first call, even when
    // several threads make that call.
    static const DispatchTable<Error> table = [] {
        DispatchTable<Error> t;
        readOnly(t, "Number", kNumber, 0, [](Error& e, Args&, Variant& r) { r = Variant(e.number()); });
        readOnly(t, "Description", kDescription, 0, [](Error& e, Args&, Variant& r) { r = Variant(e.description()); });
        readOnly(t, "NativeError", kNativeError, 0, [](Error& e, Args&, Variant& r) { r = Variant(e.nativeError()); });
        readOnly(t, "SQLState", kSqlState, 0, [](Error& e, Args&, Variant& r) { r = Variant(e.sqlState()); });
        readOnly(t, "Source", kSource, 0, [](Error& e, Args&, Variant& r) { r = Variant(e.source()); });
        readOnly(t, "HelpFile", kHelpFile, 0, [](Error& e, Args&, Variant& r) { r = Variant(e.helpFile()); });
        readOnly(t, "HelpContext", kHelpContext, 0, [](Error& e, Args&, Variant& r) { r = Variant(e.helpContext()); });
        return t;
    }();
    return table;
}

ComPtr<Errors> Errors::create() { return ComPtr<Errors>::adopt(new Errors()); }

ComPtr<Error> Errors::item(int32_t index) const
{
    // With two errors, indexes 0 and 1 are found and 2 raises. In an empty collection, every index
    // raises.
    if (index < 0 || index >= count())
        raiseItemNotFound(QStringLiteral("ADODB.Errors"));
    return items_[static_cast<size_t>(index)];
}

void Errors::append(ErrorRecord record) { items_.push_back(Error::create(std::move(record))); }

const DispatchTable<Errors>& Errors::dispatchTable()
{
    static const DispatchTable<Errors> table = [] {
        DispatchTable<Errors> t;
        readOnly(t, "Item", kItem, 1, [](Errors& e, Args& args, Variant& r) {
            // The argument is read as an integer, and the Error is handed back as a Dispatch
            // pointer so that late-bound callers can read its members.
            r = Variant(static_cast<automation::Dispatch*>(e.item(args[0].target().toLong()).get()));
        });
        readOnly(t, "Count", kCount, 0, [](Errors& e, Args&, Variant& r) { r = Variant(e.count()); });
        // Clear drops only the collection's references, so Error objects that callers already hold
        // stay alive through their own references.
        method(t, "Clear", kClear, 0, [](Errors& e, Args&, Variant&) { e.clear(); });
        return t;
    }();
    return table;
}

} // namespace ado
