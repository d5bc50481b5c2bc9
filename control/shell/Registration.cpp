// The library's four self-registration entry points, its class object and its version data.
#include "control/shell/Registration.h"
#include "control/shell/HalvernGridIds.h"
#include "control/shell/TypeLibrary.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/ComObject.h"
#include "platform/automation/ServerLibrary.h"
#include <atomic>

namespace HalvernGridCtl {

using namespace automation;

namespace {

// Constant-initialised, so a creator installed by another file's static initialiser is never
// overwritten by this file's.
std::atomic<InstanceCreator> g_creator{nullptr};

// Passes moduleUsage() to its base, so each live factory counts against unloading as the controls
// do.
class GridClassFactory final : public ComObject<ClassFactory> {
public:
    GridClassFactory() : ComObject(&moduleUsage()) {}

    // Clears *object first so every failure below leaves it null. Aggregation is refused, and the
    // creator is loaded once into a local, so a setInstanceCreator running meanwhile cannot swap
    // it between the test and the call.
    HResult createInstance(Unknown* outer, const Guid& iid, void** object) override
    {
        if (!object)
            return status::kPointer;
        *object = nullptr;
        if (outer)
            return status::kNoAggregation;
        const InstanceCreator creator = g_creator.load();
        if (!creator)
            return status::kClassNotAvailable;
        try {
            return creator(iid, object);
        } catch (...) {
            // A failure while constructing the control must not cross the factory boundary.
            *object = nullptr;
            return status::kFail;
        }
    }

    // A lock counts in moduleUsage(), which DllCanUnloadNow reads, until the matching unlock.
    HResult lockServer(bool lock) override
    {
        if (lock)
            moduleUsage().lock();
        else if (moduleUsage().locks() > 0) // an unbalanced unlock must not hide a real lock
            moduleUsage().unlock();
        return status::kOk;
    }
};

// Major 1 and minor 0 give "1.0".
QString versionText(uint16_t major, uint16_t minor) { return QStringLiteral("%1.%2").arg(major).arg(minor); }

// Asks for the library file that holds DllRegisterServer's code, which is this library's own path.
QString ownPath() { return libraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer)); }

} // namespace

void setInstanceCreator(InstanceCreator creator) { g_creator.store(creator); }
InstanceCreator instanceCreator() { return g_creator.load(); }

// A function-local static, built on first use, so it exists even when called from another file's
// static initialiser.
ModuleUsage& moduleUsage()
{
    static ModuleUsage usage;
    return usage;
}

} // namespace HalvernGridCtl

using namespace automation;

extern "C" {

// Nothing thrown may leave an entry point: its caller is another program, with no way to
// catch our exceptions. Any failure is the status code instead.
HResult DllRegisterServer()
{
    // The path is fetched before the registry is touched, so an empty path fails with nothing
    // written; the type library is registered before the class, whose entry names that library's
    // id.
    try {
        const TypeLibraryDesc& lib = HalvernGridCtl::typeLibrary();
        const ClassDesc& cls = HalvernGridCtl::gridClass();
        const QString path = HalvernGridCtl::ownPath();
        if (path.isEmpty())
            return status::kSelfRegError;
        ClassRegistry registry;
        TypeLibraryEntry tlb;
        tlb.libraryId = lib.libraryId;
        tlb.name = lib.name;
        tlb.version = HalvernGridCtl::versionText(lib.majorVersion, lib.minorVersion);
        tlb.locale = lib.locale;
        tlb.flags = lib.flags;
        tlb.path = path;
        registry.registerTypeLibrary(tlb);

        ClassEntry entry;
        entry.classId = cls.classId;
        entry.name = cls.name;
        entry.progId = cls.progId;
        entry.libraryPath = path;
        entry.threadingModel = cls.threadingModel;
        entry.miscStatus = cls.miscStatus;
        entry.toolboxBitmapId = cls.toolboxBitmapId;
        entry.propertyPages = cls.propertyPages;
        // Only the kControl bit of the class flags decides this.
        entry.control = (cls.flags & classflags::kControl) != 0;
        entry.typeLibraryId = lib.libraryId;
        entry.version = HalvernGridCtl::versionText(cls.majorVersion, cls.minorVersion);
        registry.registerClass(entry);
        return status::kOk;
    } catch (...) {
        return status::kSelfRegError;
    }
}

// Removes the class entry first, then the type library, the reverse of registration.
HResult DllUnregisterServer()
{
    try {
        ClassRegistry registry;
        registry.unregisterClass(HalvernGridCtl::classId());
        registry.unregisterTypeLibrary(HalvernGridCtl::libraryId());
        return status::kOk;
    } catch (...) {
        return status::kSelfRegError;
    }
}

// Clears *out first; each call makes a new factory and asks it for iid through queryInterface.
HResult DllGetClassObject(const Guid& classId, const Guid& iid, void** out)
{
    if (!out)
        return status::kPointer;
    *out = nullptr;
    try {
        if (!(classId == HalvernGridCtl::classId()))
            return status::kClassNotAvailable;
        auto factory = makeObject<HalvernGridCtl::GridClassFactory>();
        return factory->queryInterface(iid, out);
    } catch (...) {
        *out = nullptr;
        return status::kFail;
    }
}

// Defers to moduleUsage(), in which the objects and factory locks count.
HResult DllCanUnloadNow()
{
    return HalvernGridCtl::moduleUsage().canUnload() ? status::kOk : status::kFalse;
}

// A function-local static, so the returned pointer stays valid as long as the library is loaded.
const LibraryVersion* HgLibraryVersion()
{
    static const LibraryVersion version{"1.01", "1.01", "HalvernGrid", "HalvernGridCtl", "HalvernGrid data-entry grid control", true};
    return &version;
}

} // extern "C"
