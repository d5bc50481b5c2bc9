#include "platform/runtime/Screen.h"
#include "platform/runtime/Rounding.h"
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace runtime {

namespace {

// The primary screen's resolution, asked once and then kept: grids convert sizes on every row
// they lay out, and asking the screen each time costs more than the rest of the conversion.
// The cache is dropped when the primary screen, its logical DPI or the application changes.
struct Resolution {
    bool known = false;
    double x = 15.0, y = 15.0;
    QMetaObject::Connection screenDpi;
};

Resolution g_resolution;

void forgetResolution()
{
    QObject::disconnect(g_resolution.screenDpi);
    g_resolution.known = false;
}

const Resolution& resolution()
{
    if (g_resolution.known)
        return g_resolution;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return g_resolution = Resolution{}; // no application or no screen: 96 DPI, asked again next time
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    g_resolution.x = dpiX > 0 ? 1440.0 / dpiX : 15.0;
    g_resolution.y = dpiY > 0 ? 1440.0 / dpiY : 15.0;
    g_resolution.known = true;
    g_resolution.screenDpi = QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, [] { forgetResolution(); });
    // Once per application: a new primary screen or the application's end drops the cache.
    static QPointer<QGuiApplication> watched;
    if (watched != app) {
        watched = app;
        QObject::connect(app, &QGuiApplication::primaryScreenChanged, app, [] { forgetResolution(); });
        QObject::connect(app, &QObject::destroyed, [] { forgetResolution(); });
    }
    return g_resolution;
}

int16_t g_mousePointer = mpDefault;
} // namespace

double twipsPerPixelX() { return resolution().x; }
double twipsPerPixelY() { return resolution().y; }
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
