/*
 * Keeps the per-thread error options and builds the critical-error report. ReportError opens the
 * text with one line naming today's date, the procedure and the module. It then appends either one
 * block per error held by the connection or the failure's own number, description and source, and
 * shows the text in a message box. Every piece is built inside its own IgnoreErrors call, so a
 * piece that fails is simply missing while the rest goes on. With g_RaiseError on, no block is
 * added and no box appears.
 */
#include "control/shell/APIGlobal.h"
#include "control/shell/IgnoreErrors.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Error.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/MessageBox.h"
#include "platform/runtime/Text.h"

namespace HalvernGridCtl {

// Each thread starts with its own copy, off, and a write on one thread is never seen by another.
thread_local automation::VBool g_RaiseError = automation::kFalse;
thread_local automation::VBool g_ShowErrMessage = automation::kFalse;

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kTab = QStringLiteral("\t");
const QString kReportTitle = QStringLiteral("HalvernGridCtl");
} // namespace

QString reportDateText() { return runtime::dateText(runtime::today()); }

void ReportError(int32_t ErrNumber, const QString& ErrDescription, const QString& ErrSource,
                 const QString& ProcName, const QString& ModuleName, ado::Connection* Conn)
{
    QString text;
    IgnoreErrors([&] {
        text = QStringLiteral("Critical error occurs at ") + reportDateText() + QStringLiteral(" in function ") +
               ProcName + QStringLiteral(" of module ") + ModuleName + kCrLf;
    });

    int32_t adoErrors = 0;
    // A null connection, or a count that fails to read, leaves 0, and the failure's own number,
    // description and source are reported instead.
    IgnoreErrors([&] { adoErrors = Conn ? Conn->errors().count() : 0; });

    bool show = false;
    if (adoErrors > 0) {
        for (int32_t i = 0; i < adoErrors; ++i) {
            // The option is read on every pass; with it on, each error is passed over, so the loop
            // adds nothing.
            if (g_RaiseError)
                continue;
            automation::ComPtr<ado::Error> error;
            IgnoreErrors([&] { error = Conn->errors().item(i); });
            // An error item that cannot be fetched is skipped; the other items still get their
            // blocks.
            if (!error)
                continue;
            IgnoreErrors([&] { text += QStringLiteral(" ADO Error #") + kTab + QStringLiteral(" : ") + runtime::trim(QString::number(error->number())) + kCrLf; });
            IgnoreErrors([&] { text += QStringLiteral(" Description") + kTab + QStringLiteral(" : ") + error->description() + kCrLf; });
            IgnoreErrors([&] { text += QStringLiteral(" Native Error") + kTab + QStringLiteral(" : ") + QString::number(error->nativeError()) + kCrLf; });
            IgnoreErrors([&] { text += QStringLiteral(" SQL Status") + kTab + QStringLiteral(" : ") + error->sqlState() + kCrLf; });
            IgnoreErrors([&] { text += QStringLiteral(" Source") + kTab + QStringLiteral(" : ") + error->source() + kCrLf + kCrLf; });
        }
        show = !g_RaiseError;
    } else if (!g_RaiseError) {
        IgnoreErrors([&] { text += QStringLiteral("Error Number ") + kTab + QStringLiteral(" : ") + QString::number(ErrNumber) + kCrLf; });
        IgnoreErrors([&] { text += QStringLiteral("Description") + kTab + QStringLiteral(" : ") + runtime::trim(ErrDescription) + kCrLf; });
        // The source is the report's last line and gets no trailing CRLF.
        IgnoreErrors([&] { text += QStringLiteral("Source") + kTab + QStringLiteral(" : ") + ErrSource; });
        show = true;
    }
    if (show)
        IgnoreErrors([&] { runtime::messageBox(text, runtime::vbCritical | runtime::vbOKOnly, kReportTitle); });
}

} // namespace HalvernGridCtl
