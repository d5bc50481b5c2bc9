#pragma once
// How a failure crosses an early-bound call: the member returns a failing status and leaves
// the failure's details (number, description, source, help file, help context) as the
// thread's error information, which the caller takes once. Late binding reports the same
// details through ExceptionInfo, so both bindings of a member run one guard:
//
//   HResult Grid::get_Rows(int32_t& value) { return callGuarded([&] { value = Rows(); }, source); }
//   t.on(id, get, [](Grid& g, Args&, Variant& r) { int32_t v; raiseOnFailure(g.get_Rows(v)); r = v; });
#include "platform/automation/Com.h"
#include <QString>
#include <functional>
#include <optional>

namespace automation {

// The status that stands for run-time error `number`: error numbers up to 0xFFFF in the
// control facility (0x800A0000 + number), a number that already is a failing status as it
// is, anything else kFail.
HResult errorStatus(int32_t number);
// The run-time error number a failing status stands for (the reverse of errorStatus).
int32_t errorNumberOf(HResult status);

// Runs call; a RuntimeError (or any other exception) becomes kException with `exception`
// filled, the source defaulting to defaultSource. Nothing escapes.
HResult runGuarded(const std::function<void()>& call, ExceptionInfo* exception, const QString& defaultSource);

// The thread's error information: set by a failing early-bound call, taken (and cleared) by
// its caller.
void setErrorInfo(const ExceptionInfo& info);
void clearErrorInfo();
std::optional<ExceptionInfo> takeErrorInfo();

// An early-bound member's guard: kOk with the error information cleared, or the failure's
// errorStatus with its details left as the thread's error information.
HResult callGuarded(const std::function<void()>& call, const QString& defaultSource);

// For a caller that reports failures as RuntimeError (a late-bound handler calling through
// the early-bound member): raises the thread's error information when status failed, or a
// failure of that status's number when there is none.
void raiseOnFailure(HResult status);

} // namespace automation
