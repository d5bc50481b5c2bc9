/*
 * Loads server libraries by path and calls their exported C entry points, turning failures into
 * runtime errors. loadLibrarySymbol is the one route to the loader and raises 53 when the library
 * cannot be opened; the register, unregister and version calls build on it.
 */
#include "platform/automation/ServerLibrary.h"
#include "platform/automation/LibraryLoader.h"
#include "platform/runtime/RuntimeError.h"
#include <QFileInfo>
#include <dlfcn.h>

namespace automation {

QString libraryPathOf(const void* address)
{
    Dl_info info{};
    // An address that no loaded object contains, or one whose object reports no file name, gives
    // an empty path.
    if (!dladdr(address, &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

void* loadLibrarySymbol(const QString& libraryPath, const char* symbol)
{
    QString error;
    void* library = detail::openLibrary(libraryPath, error);
    if (!library)
        runtime::raiseError(runtime::errFileNotFound, QStringLiteral("File not found: %1").arg(error));
    return detail::findSymbol(library, symbol);
}

namespace {

HResult callEntryPoint(const QString& libraryPath, const char* name)
{
    auto entry = reinterpret_cast<DllRegisterServerFn>(loadLibrarySymbol(libraryPath, name));
    // A library that loads but lacks the entry point raises 429 instead of returning a status, so
    // callers only ever see the entry point's own result.
    if (!entry)
        runtime::raiseError(runtime::errCantCreateObject,
                   QStringLiteral("The library \"%1\" has no entry point %2: it is not self-registering")
                       .arg(libraryPath, QString::fromLatin1(name)));
    return entry();
}

} // namespace

HResult registerServer(const QString& libraryPath) { return callEntryPoint(libraryPath, "DllRegisterServer"); }
HResult unregisterServer(const QString& libraryPath) { return callEntryPoint(libraryPath, "DllUnregisterServer"); }

const LibraryVersion* libraryVersion(const QString& libraryPath)
{
    auto fn = reinterpret_cast<LibraryVersionFn>(loadLibrarySymbol(libraryPath, kLibraryVersionSymbol));
    return fn ? fn() : nullptr;
}

} // namespace automation
