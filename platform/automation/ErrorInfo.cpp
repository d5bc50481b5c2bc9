/*
 * Carries failure details between the two ways a member is called. runGuarded turns any exception
 * into kException plus ExceptionInfo; callGuarded stores those details in a per-thread slot and
 * returns the matching status; raiseOnFailure takes the slot back and throws a RuntimeError.
 * errorStatus and errorNumberOf map error numbers to statuses and back.
 */
#include "platform/automation/ErrorInfo.h"
#include "platform/runtime/RuntimeError.h"
#include <new>

namespace automation {

namespace {

constexpr uint32_t kControlFacilityError = 0x800A0000u;

// thread_local, so details left by a failing call are only taken on the same thread.
thread_local std::optional<ExceptionInfo> t_errorInfo;

} // namespace

HResult errorStatus(int32_t number)
{
    // A negative number already has the failure bit set and is kept as the status.
    if (number < 0)
        return number;
    // Example: error 9 becomes 0x800A0009; zero and numbers above 0xFFFF become kFail.
    if (number > 0 && number <= 0xFFFF)
        return static_cast<HResult>(kControlFacilityError | uint32_t(number));
    return status::kFail;
}

int32_t errorNumberOf(HResult status)
{
    // 0x800A0009 gives 9; any other status comes back whole, so errorStatus returns it unchanged.
    if ((uint32_t(status) & 0xFFFF0000u) == kControlFacilityError)
        return int32_t(uint32_t(status) & 0xFFFFu);
    return status;
}

HResult runGuarded(const std::function<void()>& call, ExceptionInfo* exception, const QString& defaultSource)
{
    auto fill = [&](int32_t number, const QString& description, const QString& source, const QString& helpFile,
                    int32_t helpContext) {
        if (exception) {
            exception->number = number;
            exception->description = description;
            exception->source = source.isEmpty() ? defaultSource : source;
            exception->helpFile = helpFile;
            exception->helpContext = helpContext;
        }
        return status::kException;
    };
    try {
        call();
        return status::kOk;
    } catch (const runtime::RuntimeError& e) {
        return fill(e.number(), e.description(), e.source(), e.helpFile(), e.helpContext());
    } catch (const std::bad_alloc&) {
        return fill(runtime::errOutOfMemory, runtime::standardErrorDescription(runtime::errOutOfMemory), {}, {}, 0);
    } catch (const std::exception& e) {
        // Nothing escapes a call across an interface: a foreign exception is reported, not propagated.
        return fill(440, QStringLiteral("Automation error: %1").arg(QString::fromLocal8Bit(e.what())), {}, {}, 0);
    } catch (...) {
        return fill(440, QStringLiteral("Automation error"), {}, {}, 0);
    }
}

void setErrorInfo(const ExceptionInfo& info) { t_errorInfo = info; }
void clearErrorInfo() { t_errorInfo.reset(); }

std::optional<ExceptionInfo> takeErrorInfo()
{
    std::optional<ExceptionInfo> info = std::move(t_errorInfo);
    // Moving out of an optional leaves it holding a value, so reset is needed for the next take to
    // be empty.
    t_errorInfo.reset();
    return info;
}

HResult callGuarded(const std::function<void()>& call, const QString& defaultSource)
{
    ExceptionInfo info;
    // Cleared first so a success leaves no stale details from an earlier failure for the caller to
    // take.
    clearErrorInfo();
    if (succeeded(runGuarded(call, &info, defaultSource)))
        return status::kOk;
    setErrorInfo(info);
    return errorStatus(info.number);
}

void raiseOnFailure(HResult status)
{
    if (succeeded(status))
        return;
    if (const std::optional<ExceptionInfo> info = takeErrorInfo())
        throw runtime::RuntimeError(info->number, info->description, info->source, info->helpFile, info->helpContext);
    throw runtime::RuntimeError(errorNumberOf(status));
}

} // namespace automation
