#pragma once
// The open cursor of a recordset, shared with its Fields and the connection that made it,
// so that closing either the recordset or the connection closes it for all of them.
#include "platform/ado/Provider.h"
#include <memory>
#include <utility>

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
    // What read(open cursor) returns; a provider failure fills the connection's Errors and
    // raises the first of them, as every other failing call does.
    template <class Read>
    auto read(Read read) const -> decltype(read(std::declval<ProviderCursor&>()))
    {
        return readFrom(open(), read);
    }
    // The same for the cursor open() has already given.
    template <class Read>
    auto readFrom(ProviderCursor& current, Read read) const -> decltype(read(std::declval<ProviderCursor&>()));
    [[noreturn]] void fail(const ProviderError& failure) const;

private:
    [[noreturn]] static void closed();
};

template <class Read>
auto CursorHandle::readFrom(ProviderCursor& current, Read read) const
    -> decltype(read(std::declval<ProviderCursor&>()))
{
    try {
        return read(current);
    } catch (const ProviderError& failure) {
        fail(failure);
    }
}

} // namespace ado
