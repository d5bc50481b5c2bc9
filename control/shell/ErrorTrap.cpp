// The control's one error trap: every trapping procedure runs its body through it.
#include "control/HalvernGrid.h"
#include "control/shell/APIGlobal.h"
#include "control/shell/IgnoreErrors.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/runtime/RuntimeError.h"
#include <new>
#include <optional>

namespace HalvernGridCtl {

namespace {

// Passed to ReportError as the module, next to the procedure name each trap gives.
const QString kModuleName = QStringLiteral("HalvernGrid");

// The failure's values, taken once when it happened.
struct TrappedFailure {
    int32_t number = 0;
    QString description;
    QString source;
    QString helpFile;
    int32_t helpContext = 0;
};

// Only run-time errors and allocation failures are turned into a failure; any other exception
// leaves through Trap without reporting or running closing.
std::optional<TrappedFailure> runBody(const std::function<void()>& body)
{
    try {
        body();
    } catch (const runtime::RuntimeError& e) {
        // The values are copied while e is alive; an empty source is replaced by
        // defaultErrorSource().
        return TrappedFailure{e.number(), e.description(), e.source().isEmpty() ? defaultErrorSource() : e.source(),
                              e.helpFile(), e.helpContext()};
    } catch (const std::bad_alloc&) {
        return TrappedFailure{runtime::errOutOfMemory, runtime::standardErrorDescription(runtime::errOutOfMemory),
                              defaultErrorSource(), {}, 0};
    }
    return std::nullopt;
}

} // namespace

void HalvernGrid::Trap(const QString& reportName, const std::function<void()>& body,
                       const std::function<void()>& closing)
{
    TrapWithConnection(reportName, {}, body, closing);
}

void HalvernGrid::TrapWithConnection(const QString& reportName, const std::function<ado::Connection*()>& connection,
                                     const std::function<void()>& body, const std::function<void()>& closing)
{
    if (const std::optional<TrappedFailure> failure = runBody(body)) {
        ado::Connection* conn = nullptr;
        int32_t adoErrors = 0;
        // A failure while fetching the connection or its error count is skipped, leaving adoErrors
        // at 0, so the trapped failure itself is raised.
        if (connection)
            IgnoreErrors([&] {
                conn = connection();
                adoErrors = conn ? conn->errors().count() : 0;
            });
        if (g_ShowErrMessage)
            ReportError(failure->number, failure->description, failure->source, reportName, kModuleName, conn);
        // Connection errors take the place of the trapped failure: with two of them RaiseErrInfo
        // runs twice with their values, an item that cannot be fetched is skipped, and the trapped
        // failure only reaches ReportError.
        if (adoErrors > 0) {
            for (int32_t i = 0; i < adoErrors; ++i) {
                automation::ComPtr<ado::Error> error;
                IgnoreErrors([&] { error = conn->errors().item(i); });
                if (error)
                    RaiseErrInfo(error->number(), error->source(), error->description(), error->helpFile(),
                                 QString::number(error->helpContext()));
            }
        } else {
            // The help context crosses as text, so a context of 0 becomes "0".
            RaiseErrInfo(failure->number, failure->source, failure->description, failure->helpFile,
                         QString::number(failure->helpContext));
        }
    }
    // closing runs whether the body ended normally or was trapped.
    if (closing)
        closing();
}

} // namespace HalvernGridCtl
