/*
 * Exercises the control library's server entry points against a throwaway class registry. It
 * covers registerServer and unregisterServer writing and removing exactly the grid's class and
 * type-library entries, DllGetClassObject and its class factory, creation by ProgID, and
 * DllCanUnloadNow tracking live objects and server locks. Each test points HALVERNGRID_REGISTRY at
 * a JSON file in a fresh temporary directory and clears the grid's instance creator, so the
 * factory has nothing to build until a test installs createFake. The last test also runs the
 * registration and type-library tools as child processes, which inherit the temporary registry
 * through the environment.
 */
#include "control/shell/HalvernGridIds.h"
#include "control/shell/Registration.h"
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/ComObject.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/ServerLibrary.h"
#include "platform/automation/Variant.h"
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace automation;

namespace {

// Absolute path of the built control library; the tests compare it with the paths the registry
// stores, so it is resolved to absolute form here.
const QString kLibrary = QFileInfo(QStringLiteral(HG_CONTROL_LIBRARY)).absoluteFilePath();

// A stand-in for the grid that counts itself in the library's module usage.
class FakeGrid final : public ComObject<Dispatch> {
public:
    // Handing the module usage counter to the base ties each live FakeGrid to DllCanUnloadNow,
    // which the unload test relies on.
    FakeGrid() : ComObject(&HalvernGridCtl::moduleUsage()) {}
    // Knows no names: every lookup answers kDispIdUnknown with kUnknownName, and every invoke
    // fails, since the tests only need the object to exist.
    HResult getIdOfName(const QString&, DispId& id) override
    {
        id = kDispIdUnknown;
        return status::kUnknownName;
    }
    HResult invoke(DispId, InvokeKind, Args&, Variant*, ExceptionInfo*) override { return status::kMemberNotFound; }
};

// Instance creator for the factory: it builds a FakeGrid and asks it for the requested interface,
// so the creation status is whatever queryInterface gives for iid.
HResult createFake(const Guid& iid, void** object)
{
    return makeObject<FakeGrid>()->queryInterface(iid, object);
}

class RegistrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("registry.json"));
        // Set before any registry is opened, so every ClassRegistry, registerServer call and child
        // process in the test uses this file.
        qputenv("HALVERNGRID_REGISTRY", path_.toLocal8Bit());
        // These cases drive the factory with no class behind it, or with a stand-in.
        saved_ = HalvernGridCtl::instanceCreator();
        // Saving first lets TearDown put back whatever creator the library had, so a test that
        // installs createFake does not leave it for later tests.
        HalvernGridCtl::setInstanceCreator(nullptr);
    }
    void TearDown() override
    {
        // Restored before the variable is cleared, mirroring SetUp in reverse.
        HalvernGridCtl::setInstanceCreator(saved_);
        qunsetenv("HALVERNGRID_REGISTRY");
    }
    // Deleted together with its registry file when the fixture is destroyed.
    QTemporaryDir dir_;
    QString path_;
    HalvernGridCtl::InstanceCreator saved_ = nullptr;
};

} // namespace

TEST_F(RegistrationTest, RegisterWritesTheClassAndTypeLibraryAndUnregisterRemovesExactlyThose)
{
    // A foreign entry registered first, so the test can show that unregisterServer removes only
    // the grid's own class and ProgID.
    ClassEntry other;
    other.classId = Guid::fromString("{D0000000-0000-0000-0000-000000000001}");
    other.progId = QStringLiteral("Other.Thing");
    ClassRegistry().registerClass(other);

    ASSERT_EQ(registerServer(kLibrary), status::kOk);
    ClassRegistry registry;
    EXPECT_EQ(registry.classIdOf(QStringLiteral("HalvernGridCtl.HalvernGrid")), HalvernGridCtl::classId());
    const auto entry = registry.findClass(HalvernGridCtl::classId());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->libraryPath, kLibrary);
    EXPECT_EQ(entry->name, "HalvernGrid");
    EXPECT_EQ(entry->threadingModel, "Apartment");
    // These numbers must match the ClassDesc in the type library, which TypeLibraryTest checks
    // with the same values.
    EXPECT_EQ(entry->miscStatus, 0x20191u);
    EXPECT_EQ(entry->toolboxBitmapId, 30000);
    EXPECT_TRUE(entry->control);
    EXPECT_EQ(entry->typeLibraryId, HalvernGridCtl::libraryId());
    EXPECT_EQ(entry->version, "1.0");
    const auto tlb = registry.findTypeLibrary(HalvernGridCtl::libraryId());
    ASSERT_TRUE(tlb);
    EXPECT_EQ(tlb->version, "1.0");
    EXPECT_EQ(tlb->locale, 0x409u);
    EXPECT_EQ(tlb->path, kLibrary);

    // The same registry object is queried again without reopening, so these checks require it to
    // see the removal.
    ASSERT_EQ(unregisterServer(kLibrary), status::kOk);
    EXPECT_FALSE(registry.findClass(HalvernGridCtl::classId()));
    EXPECT_FALSE(registry.classIdOf(QStringLiteral("HalvernGridCtl.HalvernGrid")));
    EXPECT_FALSE(registry.findTypeLibrary(HalvernGridCtl::libraryId()));
    EXPECT_TRUE(registry.findClass(other.classId));
    EXPECT_EQ(registry.classIdOf(QStringLiteral("Other.Thing")), other.classId);
}

TEST_F(RegistrationTest, TheClassObjectServesOnlyTheGridClass)
{
    // Non-null sentinel so the next check can see that a refused request clears the out pointer.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(DllGetClassObject(Guid::fromString("{D0000000-0000-0000-0000-000000000002}"), ClassFactory::kIid, &out),
              status::kClassNotAvailable);
    EXPECT_EQ(out, nullptr);
    ASSERT_EQ(DllGetClassObject(HalvernGridCtl::classId(), ClassFactory::kIid, &out), status::kOk);
    // adopt wraps the reference DllGetClassObject returned, so it is released when factory goes
    // out of scope.
    auto factory = ComPtr<ClassFactory>::adopt(static_cast<ClassFactory*>(out));
    void* object = nullptr;
    EXPECT_EQ(factory->createInstance(nullptr, Unknown::kIid, &object), status::kClassNotAvailable); // no class behind the factory
    HalvernGridCtl::setInstanceCreator(&createFake);
    // A non-null outer object asks for aggregation, which the factory refuses even once a creator
    // is installed.
    EXPECT_EQ(factory->createInstance(factory.get(), Unknown::kIid, &object), status::kNoAggregation);
    // With createFake installed, asking for Dispatch succeeds; the object is adopted and released
    // at once so nothing outlives the test.
    ASSERT_EQ(factory->createInstance(nullptr, Dispatch::kIid, &object), status::kOk);
    ComPtr<Dispatch>::adopt(static_cast<Dispatch*>(object));
}

TEST_F(RegistrationTest, CreateByProgIdAndUnloadOnlyWhenNothingIsLeft)
{
    ASSERT_EQ(registerServer(kLibrary), status::kOk);
    // With no creator installed, the ProgID resolves but creation fails, and the runtime error's
    // description is expected to carry the factory's status in hex.
    try {
        createObject(QString::fromLatin1(HalvernGridCtl::kProgId));
        ADD_FAILURE() << "created without a control";
    } catch (const runtime::RuntimeError& e) {
        EXPECT_EQ(e.number(), runtime::errCantCreateObject);
        EXPECT_TRUE(e.description().contains("0x80040111")) << qPrintable(e.description());
    }

    HalvernGridCtl::setInstanceCreator(&createFake);
    // Nothing is alive yet, so the library may unload.
    EXPECT_EQ(DllCanUnloadNow(), status::kOk);
    ComPtr<Dispatch> grid = createDispatch(QString::fromLatin1(HalvernGridCtl::kProgId));
    ASSERT_TRUE(grid);
    // The live FakeGrid counts in module usage, so unloading is refused until it is released.
    EXPECT_EQ(DllCanUnloadNow(), status::kFalse);
    grid.reset();
    EXPECT_EQ(DllCanUnloadNow(), status::kOk);

    void* out = nullptr;
    ASSERT_EQ(DllGetClassObject(HalvernGridCtl::classId(), ClassFactory::kIid, &out), status::kOk);
    auto factory = ComPtr<ClassFactory>::adopt(static_cast<ClassFactory*>(out));
    // A server lock outlives the factory: after factory.reset() only the lock keeps
    // DllCanUnloadNow at kFalse.
    factory->lockServer(true);
    factory.reset();
    EXPECT_EQ(DllCanUnloadNow(), status::kFalse);
    ASSERT_EQ(DllGetClassObject(HalvernGridCtl::classId(), ClassFactory::kIid, &out), status::kOk);
    factory = ComPtr<ClassFactory>::adopt(static_cast<ClassFactory*>(out));
    factory->lockServer(false);
    factory->lockServer(false); // unbalanced: ignored
    factory.reset();
    EXPECT_EQ(DllCanUnloadNow(), status::kOk);
    // The lock count ends at zero rather than below it, confirming that the surplus unlock was
    // dropped.
    EXPECT_EQ(HalvernGridCtl::moduleUsage().locks(), 0);
}

TEST_F(RegistrationTest, VersionDataAndTheTools)
{
    // Version data read from the library file itself, without loading a registry.
    const LibraryVersion* v = libraryVersion(kLibrary);
    ASSERT_TRUE(v);
    EXPECT_STREQ(v->fileVersion, "1.01");
    EXPECT_STREQ(v->productVersion, "1.01");
    EXPECT_STREQ(v->productName, "HalvernGrid");
    EXPECT_STREQ(v->internalName, "HalvernGridCtl");
    EXPECT_TRUE(v->oleSelfRegister);

    QProcess tool;
    // -v prints the version data; the checks expect one "Name: value" line per field and the
    // self-register flag by name.
    tool.start(QStringLiteral(HG_REGSVR_TOOL), {QStringLiteral("-v"), kLibrary});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    const QString printed = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("ProductName: HalvernGrid\n"));
    EXPECT_TRUE(printed.contains("OLESelfRegister"));

    tool.start(QStringLiteral(HG_REGSVR_TOOL), {kLibrary}); // inherits the temporary registry
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    // A fresh ClassRegistry reads the file the child process wrote.
    EXPECT_TRUE(ClassRegistry().findClass(HalvernGridCtl::classId()));
    tool.start(QStringLiteral(HG_REGSVR_TOOL), {QStringLiteral("-u"), kLibrary});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_FALSE(ClassRegistry().findClass(HalvernGridCtl::classId()));

    // The type-library tool prints a declaration-like listing; the checks pin the event interface
    // header and Add's optional parameter with its default.
    tool.start(QStringLiteral(HG_TYPELIB_TOOL), {kLibrary});
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0);
    const QString listing = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(listing.contains("dispinterface __HalvernGrid {F593A2D6-DA09-4D70-8927-14AD45E851B4}"));
    EXPECT_TRUE(listing.contains("[id(0x60030014), method] Add(ByVal Row As Long, [optional, defaultvalue(1)] ByVal Count As Long)"))
        << qPrintable(listing);
}
