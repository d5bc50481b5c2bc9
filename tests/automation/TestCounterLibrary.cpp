// A small self-registering library for the registry and creation tests: class "HgTest.Counter"
// with a method that writes back through a by-reference argument.
#include "platform/automation/ClassRegistry.h"
#include "platform/automation/ComObject.h"
#include "platform/automation/DispatchTable.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/ServerLibrary.h"
#include "tests/automation/TestCounterIds.h"

using namespace automation;

namespace {

// One usage record shared by every Counter, every factory and the server lock. Being a
// function-local static, it exists before the first object needs it.
ModuleUsage& usage()
{
    static ModuleUsage u;
    return u;
}

class Counter final : public ComObject<Dispatch> {
public:
    // Hands the shared usage to the base, as the factory does too.
    Counter() : ComObject(&usage()) {}

    HResult getIdOfName(const QString& name, DispId& id) override { return table().getIdOfName(name, id); }
    HResult invoke(DispId id, InvokeKind kind, Args& args, Variant* result, ExceptionInfo* exception) override
    {
        return table().invoke(*this, id, kind, args, result, exception);
    }

private:
    // Built once. The declaration has two parameters, one of them optional, with defaults
    // Variant() and 1, so a call that omits Step gets 1.
    static const DispatchTable<Counter>& table()
    {
        static const auto t = [] {
            DispatchTable<Counter> t(nullptr, QStringLiteral("HgTest.Counter"));
            // Increment(ByRef Value As Long, Optional Step As Long = 1): Value += Step, returns the new total.
            t.declare(QStringLiteral("Increment"), testcounter::kIncrement, InvokeKind::Method, 2, 1,
                      {Variant(), Variant(int32_t(1))});
            t.on(testcounter::kIncrement, InvokeKind::Method, [](Counter& c, Args& a, Variant& r) {
                // Step is read first. Value is then written back through its reference, and total_
                // collects every step taken on this object. So r is the running total, not Value:
                // on a fresh counter, Increment(10) makes Value 11 and returns 1.
                const int32_t step = a[1].toLong();
                a[0].assign(Variant(a[0].toLong() + step));
                c.total_ += step;
                r = Variant(c.total_);
            });
            return t;
        }();
        return t;
    }
    int32_t total_ = 0;
};

class CounterFactory final : public ComObject<ClassFactory> {
public:
    CounterFactory() : ComObject(&usage()) {}
    HResult createInstance(Unknown* outer, const Guid& iid, void** object) override
    {
        // An outer object is refused, so counters never take part in aggregation.
        if (outer)
            return status::kNoAggregation;
        // Each call creates a new counter; the caller's iid decides which interface comes back.
        auto c = makeObject<Counter>();
        return c->queryInterface(iid, object);
    }
    HResult lockServer(bool lock) override
    {
        // While the server is locked, usage records the lock, and DllCanUnloadNow answers kFalse.
        lock ? usage().lock() : usage().unlock();
        return status::kOk;
    }
};

} // namespace

extern "C" {

HResult DllRegisterServer()
{
    ClassEntry e;
    e.classId = Guid::fromString(testcounter::kClassId);
    e.name = QStringLiteral("Counter");
    e.progId = QString::fromLatin1(testcounter::kProgId);
    // The path comes from the address of this function, so the registry records the file this code
    // was loaded from.
    e.libraryPath = libraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer));
    e.version = QStringLiteral("1.0");
    ClassRegistry().registerClass(e);
    return status::kOk;
}

HResult DllUnregisterServer()
{
    ClassRegistry().unregisterClass(Guid::fromString(testcounter::kClassId));
    return status::kOk;
}

HResult DllGetClassObject(const Guid& classId, const Guid& iid, void** out)
{
    *out = nullptr;
    if (!(classId == Guid::fromString(testcounter::kClassId)))
        return status::kClassNotAvailable;
    return makeObject<CounterFactory>()->queryInterface(iid, out);
}

// kOk only when usage reports that the library can unload; otherwise kFalse.
HResult DllCanUnloadNow() { return usage().canUnload() ? status::kOk : status::kFalse; }

} // extern "C"
