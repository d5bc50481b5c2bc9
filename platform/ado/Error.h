#pragma once
// Error and Errors: the failures of a connection's last call that could fail, in the order
// they were reported. Errors is cleared at the start of each such call.
#include "platform/ado/AdoObject.h"
#include "platform/ado/ErrorRecord.h"
#include <vector>

namespace ado {

// One error. Members Number, Description, NativeError, SQLState, Source, HelpFile, HelpContext.
class Error : public AdoObject<Error> {
public:
    static const automation::Guid kIid; // {067FE8A1-0224-46E9-A9E5-AFD47BB2C9BD}
    static automation::ComPtr<Error> create(ErrorRecord record);

    int32_t number() const { return record_.number; }
    const QString& description() const { return record_.description; }
    int32_t nativeError() const { return record_.nativeError; }
    const QString& sqlState() const { return record_.sqlState; }
    const QString& source() const { return record_.source; }
    const QString& helpFile() const { return record_.helpFile; }
    int32_t helpContext() const { return record_.helpContext; }
    const ErrorRecord& record() const { return record_; }

    static const automation::DispatchTable<Error>& dispatchTable();

private:
    explicit Error(ErrorRecord record) : record_(std::move(record)) {}
    ErrorRecord record_;
};

// The collection. Members Count, Item(index) (the default member, zero-based), Clear.
class Errors : public AdoObject<Errors> {
public:
    static const automation::Guid kIid; // {DFBEFA81-0DC1-4484-B874-265E153F25D0}
    static automation::ComPtr<Errors> create();

    int32_t count() const { return static_cast<int32_t>(items_.size()); }
    // Item cannot be found in the collection (kItemNotFound) for an index out of range.
    automation::ComPtr<Error> item(int32_t index) const;
    void clear() { items_.clear(); }
    void append(ErrorRecord record);

    static const automation::DispatchTable<Errors>& dispatchTable();

private:
    Errors() = default;
    std::vector<automation::ComPtr<Error>> items_;
};

} // namespace ado
