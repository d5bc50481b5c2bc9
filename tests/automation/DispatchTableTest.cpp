/*
 * Tests DispatchTable, which maps a described interface onto handler lambdas, through a Sample
 * object whose getIdOfName and invoke both forward to one shared table. The tests cover
 * case-insensitive name lookup, defaults for left-out optional parameters, by-reference
 * write-back, the status answered for each kind of failure, and runtime errors turned into
 * exception info. A last test checks ComObject's interface queries and how it counts live objects
 * in its module.
 */
#include "platform/automation/ComObject.h"
#include "platform/automation/DispatchTable.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/TypeLibrary.h"
#include <gtest/gtest.h>

using namespace automation;

namespace {

// A described interface: Add(Row, Optional Count = 1), Total(Col, ByRef Success) As Double,
// Value property (read, write), and Broken, described but without handler.
InterfaceDesc description()
{
    InterfaceDesc i;
    i.name = QStringLiteral("_Sample");
    // ParamDesc fields as used here are name, type, by-reference flag, optional flag and default
    // value; only Success is by reference and only Count is optional.
    ParamDesc count{QStringLiteral("Count"), {ValueType::Long, {}}, false, true, Variant(int32_t(1))};
    ParamDesc row{QStringLiteral("Row"), {ValueType::Long, {}}, false, false, {}};
    ParamDesc success{QStringLiteral("Success"), {ValueType::Boolean, {}}, true, false, {}};
    ParamDesc value{QStringLiteral("New_Value"), {ValueType::Long, {}}, false, false, {}};
    i.members = {
        {QStringLiteral("Add"), 10, InvokeKind::Method, {row, count}, {}},
        {QStringLiteral("Total"), 11, InvokeKind::Method, {row, success}, {ValueType::Double, {}}},
        {QStringLiteral("Value"), 12, InvokeKind::PropertyGet, {}, {ValueType::Long, {}}},
        {QStringLiteral("Value"), 12, InvokeKind::PropertyPut, {row, count, value}, {}},
        {QStringLiteral("Broken"), 13, InvokeKind::Method, {}, {}},
    };
    return i;
}

class Sample final : public ComObject<Dispatch> {
public:
    std::vector<std::pair<int32_t, int32_t>> added;
    int32_t value = 0;
    std::vector<int32_t> putArgs;

    HResult getIdOfName(const QString& name, DispId& id) override { return table().getIdOfName(name, id); }
    HResult invoke(DispId id, InvokeKind kind, Args& args, Variant* result, ExceptionInfo* exception) override
    {
        return table().invoke(*this, id, kind, args, result, exception);
    }

    static const DispatchTable<Sample>& table()
    {
        // Function-local statics build the description and the table once, on first use, and every
        // Sample shares them; desc is static as well because the table is given its address.
        static const InterfaceDesc desc = description();
        static const auto t = DispatchTable<Sample>(&desc, QStringLiteral("Sample"))
            .on(10, InvokeKind::Method, [](Sample& s, Args& a, Variant&) {
                s.added.emplace_back(a[0].toLong(), a[1].toLong());
                a[0].assign(Variant(int32_t(-1))); // a by-value parameter is the callee's own local
            })
            .on(11, InvokeKind::Method, [](Sample&, Args& a, Variant& r) {
                // The raised error reaches the caller as kException, with its number, description
                // and source copied into ExceptionInfo.
                if (a[0].toLong() < 0)
                    runtime::raiseError(runtime::errInvalidProcedureCall, QStringLiteral("negative column"), QStringLiteral("Sample.Total"));
                a[1].assign(Variant::fromBool(true));
                r = Variant(42.5);
            })
            .on(12, InvokeKind::PropertyGet, [](Sample& s, Args&, Variant& r) { r = Variant(s.value); })
            .on(12, InvokeKind::PropertyPut, [](Sample& s, Args& a, Variant&) {
                s.putArgs = {a[0].toLong(), a[1].toLong(), a[2].toLong()};
                s.value = a[2].toLong();
            });
        return t;
    }
};

} // namespace

TEST(DispatchTable, NamesAreCaseInsensitiveAndUnknownNamesAnswerUnknownName)
{
    auto s = makeObject<Sample>();
    DispId id = 0;
    EXPECT_EQ(s->getIdOfName(QStringLiteral("TOTAL"), id), status::kOk);
    EXPECT_EQ(id, 11);
    EXPECT_EQ(s->getIdOfName(QStringLiteral("Nope"), id), status::kUnknownName);
    EXPECT_EQ(id, kDispIdUnknown);
}

TEST(DispatchTable, LeftOutOptionalParametersTakeTheirDefaults)
{
    auto s = makeObject<Sample>();
    // one leaves Count out, so the handler sees (3, 1); two passes it and gives (4, 7).
    Args one{Variant(int32_t(3))};
    Args two{Variant(int32_t(4)), Variant(int32_t(7))};
    EXPECT_EQ(s->invoke(10, InvokeKind::Method, one, nullptr, nullptr), status::kOk);
    EXPECT_EQ(s->invoke(10, InvokeKind::Method, two, nullptr, nullptr), status::kOk);
    EXPECT_EQ(s->added, (std::vector<std::pair<int32_t, int32_t>>{{3, 1}, {4, 7}}));

    // For a write the default goes before the assigned value, which stays last.
    Args put{Variant(int32_t(2)), Variant(int32_t(99))};
    EXPECT_EQ(s->invoke(12, InvokeKind::PropertyPut, put, nullptr, nullptr), status::kOk);
    EXPECT_EQ(s->putArgs, (std::vector<int32_t>{2, 1, 99}));
}

TEST(DispatchTable, ByReferenceArgumentsCarryTheAnswerBack)
{
    auto s = makeObject<Sample>();
    Variant success = Variant::fromBool(false);
    Args args{Variant(int32_t(1)), Variant::byRef(success)};
    Variant result;
    // Success is described as by reference, so the true the handler assigns to a[1] lands in the
    // caller's success variable.
    ASSERT_EQ(s->invoke(11, InvokeKind::Method, args, &result, nullptr), status::kOk);
    EXPECT_EQ(success, Variant::fromBool(true));
    EXPECT_EQ(result, Variant(42.5));
}

TEST(DispatchTable, ByValueParametersNeverWriteBackEvenWhenPassedByReference)
{
    auto s = makeObject<Sample>();
    Variant row(int32_t(5));
    Args args{Variant::byRef(row)};
    // Row is by value in the description, so the handler's assignment of -1 stays inside the call
    // and row keeps 5.
    ASSERT_EQ(s->invoke(10, InvokeKind::Method, args, nullptr, nullptr), status::kOk);
    EXPECT_EQ(s->added.back().first, 5);
    EXPECT_EQ(row, Variant(int32_t(5)));
}

TEST(DispatchTable, FailuresAnswerTheRightStatus)
{
    auto s = makeObject<Sample>();
    Variant result(int32_t(7));
    Args none;
    Args three{Variant(int32_t(1)), Variant(int32_t(2)), Variant(int32_t(3))};
    // An unknown id, a described id with no handler and a kind the id lacks all answer
    // kMemberNotFound; no arguments where Row is required, or three where Add takes at most two,
    // answer kBadParamCount.
    EXPECT_EQ(s->invoke(99, InvokeKind::Method, none, &result, nullptr), status::kMemberNotFound);
    EXPECT_EQ(s->invoke(13, InvokeKind::Method, none, &result, nullptr), status::kMemberNotFound); // described, no handler
    EXPECT_EQ(s->invoke(12, InvokeKind::PropertyPutRef, none, &result, nullptr), status::kMemberNotFound);
    EXPECT_EQ(s->invoke(10, InvokeKind::Method, none, &result, nullptr), status::kBadParamCount);
    EXPECT_EQ(s->invoke(10, InvokeKind::Method, three, &result, nullptr), status::kBadParamCount);
    EXPECT_EQ(result, Variant(int32_t(7))); // no wrong value written on failure
}

TEST(DispatchTable, ARuntimeErrorBecomesAnExceptionWithItsDetails)
{
    auto s = makeObject<Sample>();
    Variant success;
    Args args{Variant(int32_t(-1)), Variant::byRef(success)};
    ExceptionInfo info;
    EXPECT_EQ(s->invoke(11, InvokeKind::Method, args, nullptr, &info), status::kException);
    EXPECT_EQ(info.number, runtime::errInvalidProcedureCall);
    EXPECT_EQ(info.description, "negative column");
    EXPECT_EQ(info.source, "Sample.Total");

    Args bad{Variant("x")};
    // Converting "x" to Long fails with errTypeMismatch, and because that error names no source,
    // the table's own source "Sample" is filled in.
    EXPECT_EQ(s->invoke(10, InvokeKind::Method, bad, nullptr, &info), status::kException);
    EXPECT_EQ(info.number, runtime::errTypeMismatch);
    EXPECT_EQ(info.source, "Sample"); // the table's source when the error names none
}

TEST(DispatchTable, AGetCalledAsMethodOrGetIsServed)
{
    auto s = makeObject<Sample>();
    s->value = 8;
    Args none;
    Variant r;
    // The Method and PropertyGet bits are combined in one call, and the table serves it with the
    // PropertyGet handler, returning the stored 8.
    const auto both = static_cast<InvokeKind>(uint16_t(InvokeKind::Method) | uint16_t(InvokeKind::PropertyGet));
    EXPECT_EQ(s->invoke(12, both, none, &r, nullptr), status::kOk);
    EXPECT_EQ(r, Variant(int32_t(8)));
}

TEST(ComObject, AnswersItsInterfacesAndCountsItselfInItsModule)
{
    struct Counted final : ComObject<Dispatch> {
        explicit Counted(ModuleUsage* u) : ComObject(u) {}
        HResult getIdOfName(const QString&, DispId&) override { return status::kUnknownName; }
        HResult invoke(DispId, InvokeKind, Args&, Variant*, ExceptionInfo*) override { return status::kMemberNotFound; }
    };
    ModuleUsage usage;
    {
        // makeObject hands back the only reference, so the count is 1 and the module counts one
        // live object; leaving the block releases it, and the module may unload again.
        auto c = makeObject<Counted>(&usage);
        EXPECT_EQ(usage.objects(), 1);
        EXPECT_FALSE(usage.canUnload());
        EXPECT_TRUE(ComPtr<Unknown>(c.get()).query<Dispatch>());
        // Querying an interface the object does not implement yields an empty pointer.
        EXPECT_FALSE(ComPtr<Unknown>(c.get()).query<ClassFactory>());
        EXPECT_EQ(c->referenceCount(), 1u);
    }
    EXPECT_EQ(usage.objects(), 0);
    EXPECT_TRUE(usage.canUnload());
}
