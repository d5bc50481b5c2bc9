/*
 * Registers the grid control library at the given path and reports whether that worked. When
 * registration fails, it shows one critical message box with the library path and the reason.
 */
#include "demo/ControlRegistration.h"
#include "demo/ErrorText.h"
#include "platform/automation/ServerLibrary.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/MessageBox.h"

QString GridControlLibraryPath()
{
    return runtime::programFolder() + QStringLiteral("/libHalvernGridCtl.so");
}

bool RegisterGridControl(const QString& libraryPath)
{
    QString reason;
    try {
        const automation::HResult hr = automation::registerServer(libraryPath);
        if (automation::succeeded(hr))
            return true;
        // The status is printed as eight zero-padded hex digits, so a status of 5 reads
        // "0x00000005".
        reason = QStringLiteral("Its registration failed with status 0x%1.").arg(uint32_t(hr), 8, 16, QChar(u'0'));
    } catch (const runtime::RuntimeError& failure) {
        // A failure thrown during registration is reported as a run-time error text instead of a
        // status.
        reason = runtimeErrorText(failure);
    }
    runtime::messageBox(QStringLiteral("Cannot register the grid control %1.\n\n%2").arg(libraryPath, reason),
                        runtime::vbOKOnly | runtime::vbCritical);
    return false;
}
