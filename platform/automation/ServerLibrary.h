#pragma once
// What a self-registering library offers, and the calls that load one: the four entry points
// with C linkage, the version record, and the registration steps the tools and tests share.
#include "platform/automation/Com.h"
#include <QString>

namespace automation {

// Signatures of a library's exported entry points.
using DllRegisterServerFn = HResult (*)();
using DllUnregisterServerFn = HResult (*)();
using DllGetClassObjectFn = HResult (*)(const Guid& classId, const Guid& iid, void** out);
using DllCanUnloadNowFn = HResult (*)();

// A library's version data, returned by its exported "HgLibraryVersion".
struct LibraryVersion {
    const char* fileVersion;      // "1.01"
    const char* productVersion;   // "1.01"
    const char* productName;
    const char* internalName;
    const char* fileDescription;
    bool oleSelfRegister;         // the library registers itself through DllRegisterServer
};
using LibraryVersionFn = const LibraryVersion* (*)();
inline constexpr const char* kLibraryVersionSymbol = "HgLibraryVersion";

// The absolute path of the shared library that holds `address` (a function of that library).
QString libraryPathOf(const void* address);

// Loads the library and calls its DllRegisterServer or DllUnregisterServer. Raises
// RuntimeError (53 File not found, or 429 naming the missing entry point) when it cannot
// be loaded or lacks the entry point; returns the entry point's status otherwise.
HResult registerServer(const QString& libraryPath);
HResult unregisterServer(const QString& libraryPath);

// The version record of a library, or nullptr when it carries none (raises as above when it
// cannot be loaded). The library stays loaded, so the record stays valid.
const LibraryVersion* libraryVersion(const QString& libraryPath);

// Loads a library (kept loaded, as a created object's code must stay) and finds a symbol:
// nullptr when absent. Raises 53 with the loader's message when the library cannot be loaded.
void* loadLibrarySymbol(const QString& libraryPath, const char* symbol);

} // namespace automation
