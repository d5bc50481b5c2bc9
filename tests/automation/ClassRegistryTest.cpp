/*
 * Tests the automation class registry end to end against a test counter library. It covers
 * registering and unregistering a server, creating objects by ProgID or class id, the library's
 * unload accounting, the reason each failed creation reports, and how the JSON registry file is
 * read, located and protected when malformed. The fixture points HALVERNGRID_REGISTRY at a
 * registry.json in a fresh temporary folder before each test and clears it afterwards. Every
 * ClassRegistry and free registry function called in a test therefore reads and writes that one
 * file.
 */
#include "platform/automation/ClassRegistry.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/ServerLibrary.h"
#include "platform/automation/Variant.h"
#include "tests/automation/TestCounterIds.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

using namespace automation;

namespace {

const QString kCounterLibrary = QStringLiteral(HG_TEST_COUNTER_LIBRARY);

// Every test registers into its own temporary registry.
class ClassRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("registry.json"));
        // This is set before any registry call, so registries built later in the test resolve to
        // path_, as DefaultLocationFollowsTheEnvironment confirms through defaultPath.
        qputenv("HALVERNGRID_REGISTRY", path_.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("HALVERNGRID_REGISTRY"); }

    // Runs f and returns the RuntimeError it throws; if f returns normally, the result has number
    // 0, so tests can check for any failure with number() != 0. Exceptions of other types pass
    // through.
    static runtime::RuntimeError failureOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const runtime::RuntimeError& e) {
            return e;
        }
        return runtime::RuntimeError(0, QStringLiteral("no error"));
    }

    QTemporaryDir dir_;
    QString path_;
};

} // namespace

TEST_F(ClassRegistryTest, RegisterCreateInvokeUnregister)
{
    // Registration records the library's absolute path and its Apartment threading model, which
    // the next lines read back from a new ClassRegistry on the same file.
    ASSERT_EQ(registerServer(kCounterLibrary), status::kOk);
    const auto entry = ClassRegistry().findClass(Guid::fromString(testcounter::kClassId));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->libraryPath, QFileInfo(kCounterLibrary).absoluteFilePath());
    EXPECT_EQ(entry->threadingModel, "Apartment");

    {
        // The enclosing block releases the counter before the server is unregistered below.
        ComPtr<Dispatch> counter = createDispatch(QStringLiteral("hgtest.COUNTER")); // ProgIDs ignore case
        ASSERT_TRUE(counter);
        DispId id = 0;
        ASSERT_EQ(counter->getIdOfName(QStringLiteral("increment"), id), status::kOk);
        Variant value(int32_t(10));
        Args args{Variant::byRef(value)}; // Step left out: default 1
        Variant total;
        // Increment adds the default step of 1 to the by-reference argument, so 10 comes back as
        // 11, and the call returns 1, the total after one increment.
        ASSERT_EQ(counter->invoke(id, InvokeKind::Method, args, &total, nullptr), status::kOk);
        EXPECT_EQ(value, Variant(int32_t(11)));
        EXPECT_EQ(total, Variant(int32_t(1)));
    }
    // By class id as well.
    EXPECT_TRUE(createObject(QString::fromLatin1(testcounter::kClassId)));

    ASSERT_EQ(unregisterServer(kCounterLibrary), status::kOk);
    EXPECT_FALSE(ClassRegistry().findClass(Guid::fromString(testcounter::kClassId)));
    // After unregistering, creating by ProgID fails with errCantCreateObject, and the description
    // names the ProgID in the library's spelling, HgTest.Counter.
    const runtime::RuntimeError e = failureOf([] { createObject(QString::fromLatin1(testcounter::kProgId)); });
    EXPECT_EQ(e.number(), runtime::errCantCreateObject);
    EXPECT_TRUE(e.description().startsWith("ActiveX component can't create object"));
    EXPECT_TRUE(e.description().contains("HgTest.Counter")) << qPrintable(e.description());
    EXPECT_TRUE(e.description().contains("not registered"));
}

TEST_F(ClassRegistryTest, TheLibraryMayUnloadOnlyWhenTheLastInstanceAndLockAreGone)
{
    ASSERT_EQ(registerServer(kCounterLibrary), status::kOk);
    // DllCanUnloadNow answers kOk only while no object and no server lock from the library is
    // alive; the test walks it through two objects, then a lock.
    auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(loadLibrarySymbol(kCounterLibrary, "DllCanUnloadNow"));
    ASSERT_TRUE(canUnload);
    EXPECT_EQ(canUnload(), status::kOk);
    ComPtr<Unknown> first = createObject(QString::fromLatin1(testcounter::kProgId));
    ComPtr<Unknown> second = createObject(QString::fromLatin1(testcounter::kProgId));
    EXPECT_EQ(canUnload(), status::kFalse);
    first.reset();
    EXPECT_EQ(canUnload(), status::kFalse);
    second.reset();
    EXPECT_EQ(canUnload(), status::kOk);

    auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(loadLibrarySymbol(kCounterLibrary, "DllGetClassObject"));
    void* raw = nullptr;
    ASSERT_EQ(getClassObject(Guid::fromString(testcounter::kClassId), ClassFactory::kIid, &raw), status::kOk);
    auto factory = ComPtr<ClassFactory>::adopt(static_cast<ClassFactory*>(raw));
    // The lock outlives the factory that took it: after this factory is released, canUnload stays
    // kFalse until a second factory calls lockServer(false).
    factory->lockServer(true);
    factory.reset();
    EXPECT_EQ(canUnload(), status::kFalse);
    ASSERT_EQ(getClassObject(Guid::fromString(testcounter::kClassId), ClassFactory::kIid, &raw), status::kOk);
    factory = ComPtr<ClassFactory>::adopt(static_cast<ClassFactory*>(raw));
    factory->lockServer(false);
    factory.reset();
    EXPECT_EQ(canUnload(), status::kOk);
}

TEST_F(ClassRegistryTest, EachWayCreationFailsNamesItsReason)
{
    ClassRegistry registry;
    // Two hand-made entries: one whose library file does not exist, and one pointing at the
    // runtime library, which the test expects to lack DllGetClassObject.
    ClassEntry missing;
    missing.classId = Guid::fromString("{A0000000-0000-0000-0000-000000000001}");
    missing.progId = QStringLiteral("HgTest.Missing");
    missing.libraryPath = dir_.filePath(QStringLiteral("libnothere.so"));
    registry.registerClass(missing);
    ClassEntry noEntryPoints;
    noEntryPoints.classId = Guid::fromString("{A0000000-0000-0000-0000-000000000002}");
    noEntryPoints.progId = QStringLiteral("HgTest.NoEntryPoints");
    noEntryPoints.libraryPath = QStringLiteral(HG_RUNTIME_LIBRARY);
    registry.registerClass(noEntryPoints);

    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"Nobody.Registered", "\"Nobody.Registered\" is not registered"},
        {"{A0000000-0000-0000-0000-0000000000FF}", "is not registered"},
        {"HgTest.Missing", "does not exist"},
        {"HgTest.NoEntryPoints", "no entry point DllGetClassObject"},
    };
    // Each name fails at a different stage (lookup by ProgID, lookup by class id, loading, entry
    // point); all report errCantCreateObject and differ only in the reason text, and SCOPED_TRACE
    // labels any failure with the name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const runtime::RuntimeError e = failureOf([&] { createObject(QString::fromLatin1(c.name)); });
        EXPECT_EQ(e.number(), runtime::errCantCreateObject);
        EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.reason))) << qPrintable(e.description());
    }
    // Registering a library that loads but lacks the expected entry points fails as
    // errCantCreateObject, while a missing file fails as errFileNotFound.
    EXPECT_EQ(failureOf([] { registerServer(QStringLiteral(HG_RUNTIME_LIBRARY)); }).number(), runtime::errCantCreateObject);
    EXPECT_EQ(failureOf([&] { registerServer(dir_.filePath(QStringLiteral("libnothere.so"))); }).number(), runtime::errFileNotFound);
}

TEST_F(ClassRegistryTest, AProgIdNamesOneClassAndUnregisteringRemovesOnlyThatClass)
{
    ClassRegistry registry;
    ClassEntry a;
    a.classId = Guid::fromString("{B0000000-0000-0000-0000-000000000001}");
    a.progId = QStringLiteral("HgTest.Shared");
    ClassEntry b = a;
    b.classId = Guid::fromString("{B0000000-0000-0000-0000-000000000002}");
    registry.registerClass(a);
    registry.registerClass(b); // takes the ProgID over
    // Once b takes over the ProgID, a stays registered but with an empty ProgID, so the name
    // resolves to exactly one class.
    EXPECT_EQ(registry.classIdOf(QStringLiteral("HgTest.Shared")), b.classId);
    ASSERT_TRUE(registry.findClass(a.classId));
    EXPECT_TRUE(registry.findClass(a.classId)->progId.isEmpty());

    // The second unregister returns false because b is already gone; the ProgID is removed with b
    // rather than falling back to a, which is still found.
    EXPECT_TRUE(registry.unregisterClass(b.classId));
    EXPECT_FALSE(registry.unregisterClass(b.classId));
    EXPECT_FALSE(registry.classIdOf(QStringLiteral("HgTest.Shared")));
    EXPECT_TRUE(registry.findClass(a.classId));
}

TEST_F(ClassRegistryTest, AMalformedRegistryIsNeverOverwritten)
{
    {
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Unparseable JSON is written before any registry touches the file.
        f.write("{ not json");
    }
    ClassEntry e;
    e.classId = Guid::fromString("{C0000000-0000-0000-0000-000000000001}");
    // Registering into the malformed file throws and leaves its bytes unchanged, and creating an
    // object then reports the registry as malformed rather than the class as unregistered.
    EXPECT_NE(failureOf([&] { ClassRegistry().registerClass(e); }).number(), 0);
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "{ not json");
    const runtime::RuntimeError created = failureOf([] { createObject(QStringLiteral("Any.Thing")); });
    EXPECT_EQ(created.number(), runtime::errCantCreateObject);
    EXPECT_TRUE(created.description().contains("malformed"));
}

// Numbers the registry keeps as unsigned 32-bit values: one out of range makes the file
// malformed, as unreadable JSON does, instead of converting to an arbitrary value.
TEST_F(ClassRegistryTest, ANumberOutOfRangeMakesTheRegistryMalformed)
{
    const char* const classId = "{C0000000-0000-0000-0000-000000000002}";
    const char* const libraryId = "{C0000000-0000-0000-0000-0000000000AA}";
    const QString classes = QStringLiteral(R"({"classes": {"%1": {"progId": "Hg.Odd", "library": "x.so", "miscStatus": %2}},
                                               "progIds": {"Hg.Odd": "%1"}})");
    const QString libraries = QStringLiteral(R"({"typeLibs": {"%1": {"name": "Odd", "locale": %2, "flags": %3}}})");
    // Each document breaks the unsigned 32-bit rule once: -1 is negative, 4294967296 is 2^32 and
    // one past the maximum, 1.5 is not whole, the quoted value is a string rather than a number,
    // 1e300 is far out of range as a locale, and -2 as flags is negative.
    const QString documents[] = {
        classes.arg(QLatin1String(classId), QStringLiteral("-1")),
        classes.arg(QLatin1String(classId), QStringLiteral("4294967296")),
        classes.arg(QLatin1String(classId), QStringLiteral("1.5")),
        classes.arg(QLatin1String(classId), QStringLiteral("\"131473\"")),
        libraries.arg(QLatin1String(libraryId), QStringLiteral("1e300"), QStringLiteral("0")),
        libraries.arg(QLatin1String(libraryId), QStringLiteral("0"), QStringLiteral("-2")),
    };
    for (const QString& document : documents) {
        {
            QFile f(path_);
            // Truncate keeps a shorter document from leaving the tail of the previous one in the
            // file.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(document.toUtf8());
        }
        ClassRegistry registry;
        EXPECT_FALSE(registry.findClass(Guid::fromString(classId))) << document.toStdString();
        EXPECT_FALSE(registry.findTypeLibrary(Guid::fromString(libraryId))) << document.toStdString();
        const runtime::RuntimeError created = failureOf([] { createObject(QStringLiteral("Hg.Odd")); });
        EXPECT_EQ(created.number(), runtime::errCantCreateObject);
        EXPECT_TRUE(created.description().contains("malformed")) << document.toStdString();
        ClassEntry e;
        e.classId = Guid::fromString("{C0000000-0000-0000-0000-000000000003}");
        // A registry read from a malformed file refuses to write, so the readback below matches
        // the document byte for byte.
        EXPECT_NE(failureOf([&] { registry.registerClass(e); }).number(), 0);
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), document.toUtf8()); // left as it was
    }

    // In range, the same numbers read as they stand.
    {
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // 4294967295 is 2^32 - 1, the largest unsigned 32-bit value, and must read back exactly.
        f.write(libraries.arg(QLatin1String(libraryId), QStringLiteral("4294967295"), QStringLiteral("0")).toUtf8());
    }
    const auto library = ClassRegistry().findTypeLibrary(Guid::fromString(libraryId));
    ASSERT_TRUE(library);
    EXPECT_EQ(library->locale, 4294967295u);
}

TEST_F(ClassRegistryTest, DefaultLocationFollowsTheEnvironment)
{
    // The variable set in SetUp decides the path; once it is unset, the path falls under
    // XDG_CONFIG_HOME as halverngrid/registry.json.
    EXPECT_EQ(ClassRegistry::defaultPath(), path_);
    qunsetenv("HALVERNGRID_REGISTRY");
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
    EXPECT_EQ(ClassRegistry::defaultPath(), dir_.filePath(QStringLiteral("halverngrid/registry.json")));
    // qgetenv returns a null array for an unset variable, so the variable is unset again if it was
    // absent and otherwise restored to its old value.
    if (oldXdg.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldXdg);
}
