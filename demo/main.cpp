// Tabloom: registers the grid control beside it and shows the main demo form.
// "--screenshot <file>" loads the demo data, saves a picture of the main form and quits.
#include "demo/ControlRegistration.h"
#include "demo/ErrorText.h"
#include "demo/ReportFailures.h"
#include "demo/frmTabloom.h"
#include "platform/runtime/MessageBox.h"
#include <QApplication>
#include <QPixmap>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    runtime::setApplicationTitle(QStringLiteral("Tabloom"));

    QString screenshot;
    const QStringList arguments = QApplication::arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--screenshot")); at >= 0 && at + 1 < arguments.size())
        screenshot = arguments.at(at + 1);

    if (!RegisterGridControl(GridControlLibraryPath()))
        return 1;

    frmTabloom form;
    try {
        form.Show();
    } catch (const runtime::RuntimeError& failure) {
        runtime::messageBox(runtimeErrorText(failure), runtime::vbOKOnly | runtime::vbCritical);
        return 1;
    }

    if (!screenshot.isEmpty()) {
        QTimer::singleShot(500, &form, [&] {
            reportFailures([&] { form.cmdLoadData_Click(); });
            QTimer::singleShot(500, &form, [&] {
                const bool saved = form.grab().save(screenshot);
                QApplication::exit(saved ? 0 : 1);
            });
        });
    }
    return QApplication::exec();
}
