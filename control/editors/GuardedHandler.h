#pragma once
// The editor components call their event callbacks from inside Qt's event delivery, which no
// C++ exception may cross. Every editor event is connected through here: a failure that
// escapes its handler (one without a trap, or an event raised after the trap) ends the
// handler unreported, and the component goes on.
#include "control/shell/IgnoreErrors.h"
#include <utility>

namespace HalvernGridCtl {

template <typename Handler>
auto guarded(Handler handler)
{
    return [handler](auto&&... args) { IgnoreErrors([&] { handler(std::forward<decltype(args)>(args)...); }); };
}

} // namespace HalvernGridCtl
