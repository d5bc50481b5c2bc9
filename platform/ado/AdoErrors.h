#pragma once
// The failures every object of the layer reports in the same words.
#include <QString>

namespace ado {

// kNoCurrentRecord: the recordset is at EOF, or the row asked for is gone.
[[noreturn]] void raiseNoCurrentRecord(const QString& source = {});
// kItemNotFound: no member of a collection has that name or position.
[[noreturn]] void raiseItemNotFound(const QString& source = {});
// kObjectClosed / kObjectOpen: the object must be open / closed for the call.
[[noreturn]] void raiseObjectClosed(const QString& source);
[[noreturn]] void raiseObjectOpen(const QString& source);

} // namespace ado
