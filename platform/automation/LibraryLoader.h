#pragma once
// Internal: loading shared libraries once per process and keeping them loaded, since objects
// they created may outlive any caller's interest in the library.
#include <QString>

namespace automation::detail {

// The handle of the loaded library, or nullptr with `error` set to the loader's reason.
void* openLibrary(const QString& path, QString& error);
void* findSymbol(void* library, const char* name);

} // namespace automation::detail
