#pragma once
// The control library's module-level error options and its error report. The two options
// exist once per thread and are shared by every HalvernGrid of that thread; each new grid
// resets them to their defaults (ShowErrMessage on, RaiseError off).
#include "platform/automation/Variant.h"
#include <QString>
#include <cstdint>

namespace ado { class Connection; }

namespace HalvernGridCtl {

// A stored option counts as on when it is not 0. Both are off before any grid exists.
extern thread_local automation::VBool g_RaiseError;     // on: the report shows nothing
extern thread_local automation::VBool g_ShowErrMessage; // on: traps call ReportError

// The source a trapped failure reports when the layer that raised it left the source empty.
inline const QString& defaultErrorSource()
{
    static const QString source = QStringLiteral("HalvernGridCtl");
    return source;
}

// Today's date as the report's first line shows it: "dd/MM/yyyy".
QString reportDateText();

// Builds the critical-error report and shows it in one critical-stop box (OK only) titled
// "HalvernGridCtl", unless RaiseError is on. With a connection that holds errors the report
// lists one block per ADO error instead of the failure's own number, description and source.
// Every step ignores its own failure: a line that cannot be built is left out.
void ReportError(int32_t ErrNumber, const QString& ErrDescription, const QString& ErrSource,
                 const QString& ProcName, const QString& ModuleName, ado::Connection* Conn = nullptr);

} // namespace HalvernGridCtl
