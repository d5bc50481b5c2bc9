/*
 * Runs a handler and shows a RuntimeError or any std::exception it throws in a critical message
 * box. Exceptions of other types pass through unchanged.
 */
#include "demo/ReportFailures.h"
#include "demo/ErrorText.h"
#include "platform/runtime/MessageBox.h"
#include <exception>

void reportFailures(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const runtime::RuntimeError& failure) {
        runtime::messageBox(runtimeErrorText(failure), runtime::vbOKOnly | runtime::vbCritical);
    } catch (const std::exception& failure) {
        runtime::messageBox(QString::fromLocal8Bit(failure.what()), runtime::vbOKOnly | runtime::vbCritical);
    }
}
