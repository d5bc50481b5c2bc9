#include "platform/runtime/Screen.h"
#include "platform/runtime/Rounding.h"
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace runtime {

namespace {
double twipsPerPixel(bool vertical)
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return 15.0;
    const double dpi = vertical ? screen->logicalDotsPerInchY() : screen->logicalDotsPerInchX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}
int16_t g_mousePointer = mpDefault;
} // namespace

double twipsPerPixelX() { return twipsPerPixel(false); }
double twipsPerPixelY() { return twipsPerPixel(true); }
int pixelsFromTwipsX(double twips) { return toLong(twips / twipsPerPixelX()); }
int pixelsFromTwipsY(double twips) { return toLong(twips / twipsPerPixelY()); }
double twipsFromPixelsX(int pixels) { return pixels * twipsPerPixelX(); }
double twipsFromPixelsY(int pixels) { return pixels * twipsPerPixelY(); }

int16_t mousePointer() { return g_mousePointer; }

void setMousePointer(int16_t pointer)
{
    if (pointer == g_mousePointer)
        return;
    const bool hadOverride = g_mousePointer != mpDefault;
    g_mousePointer = pointer;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (hadOverride)
        QGuiApplication::restoreOverrideCursor();
    if (pointer == mpHourglass)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else if (pointer != mpDefault)
        QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
}

} // namespace runtime
