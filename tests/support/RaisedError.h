#pragma once
// The run-time error number a call raises, 0 when it raises none.
#include "platform/runtime/RuntimeError.h"
#include <cstdint>
#include <functional>

inline int32_t errorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const runtime::RuntimeError& e) {
        return e.number();
    }
    return 0;
}
