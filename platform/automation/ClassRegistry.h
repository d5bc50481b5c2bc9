#pragma once
// The per-user class registry: ProgID -> class id -> library, with the class's threading
// model, miscellaneous status, toolbox bitmap and type library, and the registered type
// libraries. One JSON file, at $HALVERNGRID_REGISTRY when set (tests), else
// $XDG_CONFIG_HOME/halverngrid/registry.json or ~/.config/halverngrid/registry.json.
// Every write replaces the file atomically (temporary file + rename).
#include "platform/automation/Com.h"
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace automation {

struct ClassEntry {
    Guid classId;
    QString name;            // the class's description ("HalvernGrid")
    QString progId;          // "Library.Class"
    QString libraryPath;     // absolute path of the shared library that serves the class
    QString threadingModel = QStringLiteral("Apartment");
    uint32_t miscStatus = 0;
    int toolboxBitmapId = 0; // resource id within the library; 0 for none
    QStringList propertyPages; // the pages the class offers, by name
    bool control = false;
    Guid typeLibraryId;
    QString version;         // "1.0"
};

struct TypeLibraryEntry {
    Guid libraryId;
    QString name;
    QString version;         // "1.0"
    uint32_t locale = 0;
    uint32_t flags = 0;
    QString path;            // the library that carries it
};

class ClassRegistry {
public:
    static QString defaultPath();  // the path the environment selects
    explicit ClassRegistry(QString path = defaultPath());
    const QString& path() const { return path_; }

    // Writing: each call reads the file afresh and replaces it atomically. A file that cannot
    // be written raises Path not found (76) naming it.
    void registerClass(const ClassEntry& entry);        // replaces an entry of the same class id or ProgID
    bool unregisterClass(const Guid& classId);          // false when it was not registered
    void registerTypeLibrary(const TypeLibraryEntry& entry);
    bool unregisterTypeLibrary(const Guid& libraryId);

    // Reading: a missing file is an empty registry; a malformed one is reported as such by
    // createObject and read as empty here.
    std::optional<Guid> classIdOf(const QString& progId) const;  // case-insensitive, as ProgIDs are
    std::optional<ClassEntry> findClass(const Guid& classId) const;
    std::optional<TypeLibraryEntry> findTypeLibrary(const Guid& libraryId) const;
    std::vector<ClassEntry> classes() const;

private:
    QString path_;
};

// Creates an object of a registered class by ProgID or "{class id}": loads its library, asks
// its DllGetClassObject for the factory and creates the object. Failures raise
// "ActiveX component can't create object" (429) with the reason: unknown ProgID or class id,
// missing library, a library without the entry points, a factory that refuses.
ComPtr<Unknown> createObject(const QString& progIdOrClassId);
ComPtr<Dispatch> createDispatch(const QString& progIdOrClassId);

} // namespace automation
