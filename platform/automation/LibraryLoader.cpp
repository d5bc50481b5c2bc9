/*
 * Opens shared libraries through the dynamic loader and finds their symbols. Handles are cached by
 * absolute path in a process-wide table guarded by a mutex, and no handle is ever closed, so later
 * opens of the same file under any spelling of its path return the same handle.
 */
#include "platform/automation/LibraryLoader.h"
#include <QFileInfo>
#include <QHash>
#include <dlfcn.h>
#include <mutex>

namespace automation::detail {

void* openLibrary(const QString& path, QString& error)
{
    static std::mutex mutex;
    static QHash<QString, void*> loaded;
    const QString key = QFileInfo(path).absoluteFilePath();
    std::lock_guard lock(mutex);
    if (void* h = loaded.value(key))
        return h;
    if (!QFileInfo::exists(key)) {
        error = QStringLiteral("the library \"%1\" does not exist").arg(key);
        return nullptr;
    }
    // RTLD_NOW resolves every undefined symbol now, so a library with unresolvable references
    // fails here with dlerror's reason rather than at a later call; RTLD_LOCAL keeps its symbols
    // out of the lookup of libraries loaded afterwards.
    void* h = dlopen(key.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        error = QStringLiteral("the library \"%1\" cannot be loaded: %2").arg(key, QString::fromLocal8Bit(why ? why : "unknown reason"));
        return nullptr;
    }
    loaded.insert(key, h);
    return h;
}

void* findSymbol(void* library, const char* name)
{
    return library ? dlsym(library, name) : nullptr;
}

} // namespace automation::detail
