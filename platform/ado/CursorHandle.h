#pragma once
// The open cursor of a recordset, shared with its Fields and the connection that made it,
// so that closing either the recordset or the connection closes it for all of them.
#include "platform/ado/Provider.h"
#include <memory>

namespace ado {

class Connection;

struct CursorHandle {
    std::unique_ptr<ProviderCursor> cursor; // empty once closed
    Connection* connection = nullptr;       // that made it; it empties cursor before it goes

    // The open cursor; Operation is not allowed when the object is closed (kObjectClosed) otherwise.
    // Inline: a load asks for it for every cell.
    ProviderCursor& open() const
    {
        if (!cursor) [[unlikely]]
            closed();
        return *cursor;
    }
    // What use(current) returns, current being the cursor open() gave; a provider failure
    // fills the connection's Errors and raises the first of them, as every failing call does.
    template <class Use>
    auto call(ProviderCursor& current, Use use) const -> decltype(use(current));
    [[noreturn]] void fail(const ProviderError& failure) const;

private:
    [[noreturn]] static void closed();
};

template <class Use>
auto CursorHandle::call(ProviderCursor& current, Use use) const -> decltype(use(current))
{
    try {
        return use(current);
    } catch (const ProviderError& failure) {
        fail(failure);
    }
}

} // namespace ado
