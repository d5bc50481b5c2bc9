#pragma once
// The open cursor of a recordset, shared with its Fields and the connection that made it,
// so that closing either the recordset or the connection closes it for all of them.
#include "platform/ado/Provider.h"
#include <memory>

namespace ado {

struct CursorHandle {
    std::unique_ptr<ProviderCursor> cursor; // empty once closed

    // The open cursor; Operation is not allowed when the object is closed (kObjectClosed) otherwise.
    ProviderCursor& open() const;
};

} // namespace ado
