#include "platform/ado/Error.h"
#include "platform/ado/AdoConstants.h"

using automation::ComPtr;
using automation::DispId;
using automation::InvokeKind;
using automation::Variant;

namespace ado {

const automation::Guid Error::kIid = automation::Guid::fromString("{067FE8A1-0224-46E9-A9E5-AFD47BB2C9BD}");
const automation::Guid Errors::kIid = automation::Guid::fromString("{DFBEFA81-0DC1-4484-B874-265E153F25D0}");

namespace {
enum ErrorMember : DispId { kNumber = 1, kDescription, kNativeError, kSqlState, kSource, kHelpFile, kHelpContext };
constexpr MemberName kErrorMembers[] = {
    {"Number", kNumber},   {"Description", kDescription}, {"NativeError", kNativeError},
    {"SQLState", kSqlState}, {"Source", kSource},         {"HelpFile", kHelpFile},
    {"HelpContext", kHelpContext},
};
enum ErrorsMember : DispId { kItem = 0, kCount = 1, kClear = 2 };
constexpr MemberName kErrorsMembers[] = {{"Item", kItem}, {"Count", kCount}, {"Clear", kClear}};
} // namespace

ComPtr<Error> Error::create(ErrorRecord record) { return ComPtr<Error>::adopt(new Error(std::move(record))); }

std::span<const MemberName> Error::members() { return kErrorMembers; }

bool Error::dispatch(DispId id, InvokeKind kind, std::vector<Variant>&, Variant& result)
{
    if (kind == InvokeKind::PropertyPut || kind == InvokeKind::PropertyPutRef)
        return false;
    switch (id) {
    case kNumber: result = Variant(record_.number); return true;
    case kDescription: result = Variant(record_.description); return true;
    case kNativeError: result = Variant(record_.nativeError); return true;
    case kSqlState: result = Variant(record_.sqlState); return true;
    case kSource: result = Variant(record_.source); return true;
    case kHelpFile: result = Variant(record_.helpFile); return true;
    case kHelpContext: result = Variant(record_.helpContext); return true;
    default: return false;
    }
}

ComPtr<Errors> Errors::create() { return ComPtr<Errors>::adopt(new Errors()); }

ComPtr<Error> Errors::item(int32_t index) const
{
    if (index < 0 || index >= count())
        automation::raiseError(err::kItemNotFound,
                               QStringLiteral("Item cannot be found in the collection corresponding to the "
                                              "requested name or ordinal."),
                               QStringLiteral("ADODB.Errors"));
    return items_[static_cast<size_t>(index)];
}

void Errors::append(ErrorRecord record) { items_.push_back(Error::create(std::move(record))); }

std::span<const MemberName> Errors::members() { return kErrorsMembers; }

bool Errors::dispatch(DispId id, InvokeKind kind, std::vector<Variant>& args, Variant& result)
{
    if (kind == InvokeKind::PropertyPut || kind == InvokeKind::PropertyPutRef)
        return false;
    switch (id) {
    case kItem: result = Variant(static_cast<automation::Dispatch*>(item(arg(args, 0).toLong()).get())); return true;
    case kCount: result = Variant(count()); return true;
    case kClear: clear(); return true;
    default: return false;
    }
}

} // namespace ado
