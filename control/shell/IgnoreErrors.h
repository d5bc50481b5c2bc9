#pragma once
// Runs one step of a procedure whose failing steps are skipped: a run-time failure ends
// the step, nothing is reported, and the caller goes on with its next step.
#include "platform/runtime/RuntimeError.h"
#include <new>

namespace HalvernGridCtl {

template <typename Step>
void IgnoreErrors(Step&& step)
{
    try {
        step();
    } catch (const runtime::RuntimeError&) {
    } catch (const std::bad_alloc&) {
    }
}

} // namespace HalvernGridCtl
