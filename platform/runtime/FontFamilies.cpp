// The forms name Windows faces ("MS Sans Serif", Arial) that a Linux machine does not have.
// Drawn in whatever fontconfig picks instead (DejaVu Sans, much wider), their captions no
// longer fit as laid out, so each name is drawn in Liberation Sans, which has Arial's
// widths, and in DejaVu Sans only where Liberation is missing. Qt keeps the requested name
// (QFont::family() still answers "MS Sans Serif"); only the face it draws with changes.
#include <QCoreApplication>
#include <QFont>
#include <QStringList>

namespace runtime {
namespace {

void mapFormFontNames()
{
    const QStringList drawnIn{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    for (const char* name : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Arial Unicode MS"})
        QFont::insertSubstitutions(QString::fromLatin1(name), drawnIn);
}

// Before the application's first font is resolved, in every program that links the run-time.
Q_COREAPP_STARTUP_FUNCTION(mapFormFontNames)

} // namespace
} // namespace runtime
