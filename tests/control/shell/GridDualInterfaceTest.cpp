// The early-bound form of _HalvernGrid: reached by its interface id on a control created by
// ProgID, laid out in the type library's member order, and running the same body as the
// late-bound call: same value, same by-reference write-back, same failure and error
// information, same events (ErrInfo among them), message boxes and resulting state.
#include "tests/control/support/GridHost.h"
#include "control/shell/HalvernGridDual.h"
#include "control/shell/TypeLibrary.h"
#include "platform/automation/ErrorInfo.h"
#include <cstring>
#include <type_traits>

using namespace HalvernGridCtl;
using namespace hosttest;
using automation::HResult;
using automation::InvokeKind;
using automation::kFalse;
using automation::kTrue;
using automation::VBool;

namespace {

using Dual = HalvernGridDual;

// Short names for the four invoke kinds used by the case table.
constexpr InvokeKind kGet = InvokeKind::PropertyGet, kPut = InvokeKind::PropertyPut,
                     kPutRef = InvokeKind::PropertyPutRef, kMethod = InvokeKind::Method;

// One member called both ways. The early call fills `result` as the late call's result
// would read, and `success` stands for a by-reference Boolean (True before the call).
struct Case {
    const char* what;
    DispId id;
    InvokeKind kind;
    // Receives the late call's Success variant, so that cases with a by-reference argument can
    // bind it through Variant::byRef. The other cases ignore it.
    std::function<Args(Variant& success)> lateArgs;
    // Calls the typed member on the dual interface, fills the result as the late call would, and
    // returns the member's status.
    std::function<HResult(Dual& dual, Variant& result, VBool& success)> early;
};

// Argument builder for members that take no arguments.
Args none(Variant&) { return {}; }
template <class... T>
std::function<Args(Variant&)> with(T... values)
{
    // Copies the values into the lambda and builds a fresh argument list on every call.
    return [=](Variant&) { return Args{Variant(values)...}; };
}

// The value is read after the call (the status is computed first, as an argument bound by reference).
template <class T>
HResult keep(HResult hr, Variant& result, const T& value)
{
    if (automation::succeeded(hr))
        result = Variant(value);
    return hr;
}
HResult keepBool(HResult hr, Variant& result, const VBool& value)
{
    // Any nonzero VBool reads as True, so both -1 and 1 map to the same Boolean variant.
    if (automation::succeeded(hr))
        result = Variant::fromBool(value != 0);
    return hr;
}

// Objects differ between two grids; a font is compared by its description.
Variant comparable(const Variant& v)
{
    // Only font objects are replaced, by "font " followed by their text. Other objects and all
    // non-object values pass through unchanged.
    if (v.type() == automation::VarType::Object)
        if (const auto font = v.toObject().query<automation::Font>())
            return Variant(QStringLiteral("font ") + font->toText());
    return v;
}

QString text(const automation::RecordedEvent& e)
{
    // Each argument is written as its type name, a colon and its value, so two events with equal
    // text but different types still differ.
    QStringList parts{e.name};
    for (const Variant& a : e.args)
        parts << a.typeName() + QLatin1Char(':') + a.toString();
    return parts.join(u' ');
}

QStringList eventsOf(HostedGrid& g)
{
    QStringList out;
    for (const auto& e : g.events().events())
        out << text(e);
    return out;
}

// What a host can read back of a grid's state.
QStringList stateOf(HostedGrid& g)
{
    // Covers the row and column counts, the current cell, every TextMatrix cell in row-major order
    // including row 0 and column 0, the heights of rows 0 and 1, AllowAddNew, Enabled and the font
    // description.
    QStringList s;
    const int32_t rows = g.get(dispid::Rows).toLong();
    const int32_t cols = g.get(dispid::Cols).toLong();
    s << QStringLiteral("rows %1 cols %2 row %3 col %4").arg(rows).arg(cols).arg(g.get(dispid::Row).toLong()).arg(g.get(dispid::Col).toLong());
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < cols; ++c)
            s << g.get(dispid::TextMatrix, {Variant(r), Variant(c)}).toString();
    s << g.get(dispid::GetRowHeight, {Variant(int32_t(0))}).toString() << g.get(dispid::GetRowHeight, {Variant(int32_t(1))}).toString();
    s << g.get(dispid::AllowAddNew).toString() << g.get(dispid::Enabled).toString();
    s << comparable(g.get(dispid::Font)).toString();
    return s;
}

class GridDualInterfaceTest : public GridHostTest {
protected:
    // Columns "Name" (text) and "Amount" (text holding numbers), three rows filled.
    static void prepare(HostedGrid& g)
    {
        // AllowAddNew is switched on before Add inserts three rows. Rows 1 to 3 are then filled,
        // with Amount holding "3", "12.5" and "-4" for the minimum, maximum and sum cases.
        g.put(dispid::AllowAddNew, {Variant::fromBool(true)});
        defineColumns(g, {ColumnSpec{.name = QStringLiteral("Name")}, ColumnSpec{.name = QStringLiteral("Amount")}});
        g.call(dispid::BuildGridColumns);
        g.call(dispid::Add, {Variant(int32_t(0)), Variant(int32_t(3))});
        const char* names[] = {"pear", "apple", "fig"};
        const char* amounts[] = {"3", "12.5", "-4"};
        for (int32_t r = 1; r <= 3; ++r) {
            g.put(dispid::TextMatrix, {Variant(r), Variant(int32_t(1)), Variant(names[r - 1])});
            g.put(dispid::TextMatrix, {Variant(r), Variant(int32_t(2)), Variant(amounts[r - 1])});
        }
    }

    // Asks the hosted object, through its site, for the dual interface. The pointer is empty when
    // the object lacks it, which the callers assert against.
    static automation::ComPtr<Dual> dualOf(HostedGrid& g) { return g.site().object().query<Dual>(); }
};

// The cases run in order on both grids and carry state forward. For example, Row = 2 precedes the
// Row read, and RaiseError = True precedes the ColWidth under RaiseError.
std::vector<Case> memberCases()
{
    namespace d = dispid;
    // In "Add 2 with Count left out" the early call passes 1 where the late call omits Count, so
    // the states match only if an omitted Count acts as 1. RowHeight's late Booleans are 0 and -1.
    return {
        {"Rows", d::Rows, kGet, none, [](Dual& x, Variant& r, VBool&) { int32_t v = 0; return keep(x.get_Rows(v), r, v); }},
        {"Row = 2", d::Row, kPut, with(int32_t(2)), [](Dual& x, Variant&, VBool&) { return x.put_Row(2); }},
        {"Row", d::Row, kGet, none, [](Dual& x, Variant& r, VBool&) { int32_t v = 0; return keep(x.get_Row(v), r, v); }},
        {"Col = 2", d::Col, kPut, with(int32_t(2)), [](Dual& x, Variant&, VBool&) { return x.put_Col(2); }},
        {"Col", d::Col, kGet, none, [](Dual& x, Variant& r, VBool&) { int32_t v = 0; return keep(x.get_Col(v), r, v); }},
        {"TextMatrix(1, 2) = 7", d::TextMatrix, kPut, with(int32_t(1), int32_t(2), QStringLiteral("7")),
         [](Dual& x, Variant&, VBool&) { return x.put_TextMatrix(1, 2, QStringLiteral("7")); }},
        {"TextMatrix(2, 1)", d::TextMatrix, kGet, with(int32_t(2), int32_t(1)),
         [](Dual& x, Variant& r, VBool&) { QString v; return keep(x.get_TextMatrix(2, 1, v), r, v); }},
        {"TextMatrix(99, 1), outside the grid", d::TextMatrix, kGet, with(int32_t(99), int32_t(1)),
         [](Dual& x, Variant& r, VBool&) { QString v; return keep(x.get_TextMatrix(99, 1, v), r, v); }},
        {"RowHeight 400, False, True", d::RowHeight, kMethod, with(400.0f, int16_t(0), int16_t(-1)),
         [](Dual& x, Variant&, VBool&) { return x.RowHeight(400, kFalse, kTrue); }},
        {"GetRowHeight(1)", d::GetRowHeight, kGet, with(int32_t(1)),
         [](Dual& x, Variant& r, VBool&) { float v = 0; return keep(x.get_GetRowHeight(1, v), r, v); }},
        {"AllowAddNew", d::AllowAddNew, kGet, none, [](Dual& x, Variant& r, VBool&) { VBool v = 0; return keepBool(x.get_AllowAddNew(v), r, v); }},
        {"DateFormat = yyyy-MM-dd", d::DateFormat, kPut, with(QStringLiteral("yyyy-MM-dd")),
         [](Dual& x, Variant&, VBool&) { return x.put_DateFormat(QStringLiteral("yyyy-MM-dd")); }},
        {"ColWidth(1) = 1500", d::ColWidth, kPut, with(int32_t(1), 1500.0f), [](Dual& x, Variant&, VBool&) { return x.put_ColWidth(1, 1500); }},
        {"ColWidth(1) = 1E20, trapped overflow", d::ColWidth, kPut, with(int32_t(1), 1e20f),
         [](Dual& x, Variant&, VBool&) { return x.put_ColWidth(1, 1e20f); }},
        {"ColumnHeader(2)", d::ColumnHeader, kGet, with(int32_t(2)),
         [](Dual& x, Variant& r, VBool&) { QString v; return keep(x.get_ColumnHeader(2, v), r, v); }},
        {"BackColor(1) = Red", d::BackColor, kPut, with(int16_t(1), colorValue(ColorType::Red)),
         [](Dual& x, Variant&, VBool&) { return x.put_BackColor(1, ColorType::Red); }},
        {"BackColor(7) = Red, no such colour", d::BackColor, kPut, with(int16_t(7), colorValue(ColorType::Red)),
         [](Dual& x, Variant&, VBool&) { return x.put_BackColor(7, ColorType::Red); }},
        {"SearchCol(1, apple)", d::SearchCol, kMethod, with(int32_t(1), QStringLiteral("apple")),
         [](Dual& x, Variant& r, VBool&) { int32_t v = 0; return keep(x.SearchCol(1, QStringLiteral("apple"), v), r, v); }},
        {"Add 1, 2", d::Add, kMethod, with(int32_t(1), int32_t(2)), [](Dual& x, Variant&, VBool&) { return x.Add(1, 2); }},
        {"Add 2 with Count left out", d::Add, kMethod, with(int32_t(2)), [](Dual& x, Variant&, VBool&) { return x.Add(2, 1); }},
        {"Delete 1", d::Delete, kMethod, with(int32_t(1)), [](Dual& x, Variant&, VBool&) { return x.Delete(1); }},
        {"Minimum(2, mtNumeric, Success)", d::Minimum, kMethod,
         [](Variant& s) { return Args{Variant(int32_t(2)), Variant(int32_t(mtNumeric)), Variant::byRef(s)}; },
         [](Dual& x, Variant& r, VBool& s) { QString v; return keep(x.Minimum(2, mtNumeric, s, v), r, v); }},
        {"Maximum(1, mtString, Success)", d::Maximum, kMethod,
         [](Variant& s) { return Args{Variant(int32_t(1)), Variant(int32_t(mtString)), Variant::byRef(s)}; },
         [](Dual& x, Variant& r, VBool& s) { QString v; return keep(x.Maximum(1, mtString, s, v), r, v); }},
        {"Summation(2, Success)", d::Summation, kMethod, [](Variant& s) { return Args{Variant(int32_t(2)), Variant::byRef(s)}; },
         [](Dual& x, Variant& r, VBool& s) { double v = 0; return keep(x.Summation(2, s, v), r, v); }},
        {"Minimum(99, mtNumeric, Success), no such column", d::Minimum, kMethod,
         [](Variant& s) { return Args{Variant(int32_t(99)), Variant(int32_t(mtNumeric)), Variant::byRef(s)}; },
         [](Dual& x, Variant& r, VBool& s) { QString v; return keep(x.Minimum(99, mtNumeric, s, v), r, v); }},
        {"Summation(-1, Success), no such column", d::Summation, kMethod, [](Variant& s) { return Args{Variant(int32_t(-1)), Variant::byRef(s)}; },
         [](Dual& x, Variant& r, VBool& s) { double v = 0; return keep(x.Summation(-1, s, v), r, v); }},
        {"DataSource(Empty) = Empty", d::DataSource, kPutRef, with(Variant(), Variant()),
         [](Dual& x, Variant&, VBool&) { Variant rs, cn; return x.putref_DataSource(rs, cn); }},
        {"Font", d::Font, kGet, none,
         [](Dual& x, Variant& r, VBool&) {
             // The font is taken through a smart pointer and stored in the result as its raw
             // object pointer, for comparable() to describe.
             automation::ComPtr<automation::Font> v;
             const HResult hr = x.get_Font(v);
             return keep(hr, r, Variant(v.get()));
         }},
        {"Font = Nothing, untrapped", d::Font, kPutRef, with(Variant(static_cast<automation::Dispatch*>(nullptr))),
         [](Dual& x, Variant&, VBool&) { return x.putref_Font(nullptr); }},
        {"Font = DejaVu Sans 12", d::Font, kPutRef,
         [](Variant&) { return Args{Variant(automation::Font::create(QStringLiteral("DejaVu Sans"), 12).get())}; },
         [](Dual& x, Variant&, VBool&) { return x.putref_Font(automation::Font::create(QStringLiteral("DejaVu Sans"), 12).get()); }},
        {"Enabled = False", d::Enabled, kPut, with(int16_t(0)), [](Dual& x, Variant&, VBool&) { return x.put_Enabled(kFalse); }},
        {"Enabled", d::Enabled, kGet, none, [](Dual& x, Variant& r, VBool&) { VBool v = 0; return keepBool(x.get_Enabled(v), r, v); }},
        {"ShowErrMessage = False", d::ShowErrMessage, kPut, with(Variant::fromBool(false)),
         [](Dual& x, Variant&, VBool&) { return x.put_ShowErrMessage(kFalse); }},
        {"RaiseError = True", d::RaiseError, kPut, with(Variant::fromBool(true)), [](Dual& x, Variant&, VBool&) { return x.put_RaiseError(kTrue); }},
        {"ColWidth(2) = -1E20 under RaiseError", d::ColWidth, kPut, with(int32_t(2), -1e20f),
         [](Dual& x, Variant&, VBool&) { return x.put_ColWidth(2, -1e20f); }},
        {"RaiseError", d::RaiseError, kGet, none, [](Dual& x, Variant& r, VBool&) { VBool v = 0; return keepBool(x.get_RaiseError(v), r, v); }},
        {"ShowErrMessage", d::ShowErrMessage, kGet, none,
         [](Dual& x, Variant& r, VBool&) { VBool v = 0; return keepBool(x.get_ShowErrMessage(v), r, v); }},
        {"Cols = 4", d::Cols, kPut, with(int32_t(4)), [](Dual& x, Variant&, VBool&) { return x.put_Cols(4); }},
        {"Cols", d::Cols, kGet, none, [](Dual& x, Variant& r, VBool&) { int32_t v = 0; return keep(x.get_Cols(v), r, v); }},
        {"CreateColumnDataType(3, Flag, check box, ...)", d::CreateColumnDataType, kPut,
         with(int32_t(3), QStringLiteral("Flag"), int32_t(fcCheckBox), QStringLiteral(""), int16_t(0), int32_t(fcCenter),
              int32_t(0), int32_t(faHeader), int16_t(0)),
         [](Dual& x, Variant&, VBool&) {
             // Mirrors the late arguments, with kFalse where the late call passes a 16-bit 0.
             return x.put_CreateColumnDataType(3, QStringLiteral("Flag"), fcCheckBox, QString(), kFalse, fcCenter, 0, faHeader, kFalse);
         }},
        {"BuildGridColumns", d::BuildGridColumns, kMethod, none, [](Dual& x, Variant&, VBool&) { return x.BuildGridColumns(); }},
        {"Clear", d::Clear, kMethod, none, [](Dual& x, Variant&, VBool&) { return x.Clear(); }},
    };
}

} // namespace

TEST_F(GridDualInterfaceTest, EarlyBoundCallsRunTheSameAsLateBoundOnes)
{
    // Two grids in the same state: one called by member id, the other through the dual interface.
    std::unique_ptr<HostedGrid> early = createGrid();
    // Both grids are prepared the same way and must start in equal state. Their events are cleared
    // so that each case compares only the events it raised itself.
    prepare(*grid);
    prepare(*early);
    const automation::ComPtr<Dual> dual = dualOf(*early);
    ASSERT_TRUE(dual);
    ASSERT_EQ(stateOf(*grid), stateOf(*early));
    grid->events().clear();
    early->events().clear();

    int failures = 0, errInfos = 0, writeBacks = 0;
    for (const Case& c : memberCases()) {
        SCOPED_TRACE(c.what);
        // Success starts as True, so a False written back by the member is visible afterwards.
        Variant lateSuccess = Variant::fromBool(true);
        Args args = c.lateArgs(lateSuccess);
        Variant lateResult;
        // One count taken before both calls lets the late and early message boxes be separated by
        // subtraction.
        const size_t boxesBefore = boxes->count();
        const HResult lateStatus = grid->invoke(c.id, c.kind, args, &lateResult);
        // Taken right after the late call, before the early call can change anything.
        const automation::ExceptionInfo lateFailure = grid->lastException();
        const size_t lateBoxes = boxes->count() - boxesBefore;

        Variant earlyResult;
        VBool earlySuccess = kTrue;
        automation::setErrorInfo({1, QStringLiteral("stale"), {}, {}, 0}); // must not survive the call
        const HResult earlyStatus = c.early(*dual, earlyResult, earlySuccess);
        // Takes the current error information, so a stale entry still present here would fail the
        // success branch.
        const std::optional<automation::ExceptionInfo> earlyFailure = automation::takeErrorInfo();
        const size_t earlyBoxes = boxes->count() - boxesBefore - lateBoxes;

        // A late success requires the early status to be OK with no error information. A late
        // failure must be an exception whose number, description, source, help file and help
        // context the early call reports too, with the status derived from the number.
        if (lateStatus == automation::status::kOk) {
            EXPECT_EQ(earlyStatus, automation::status::kOk);
            EXPECT_FALSE(earlyFailure.has_value());
        } else {
            ++failures;
            ASSERT_EQ(lateStatus, automation::status::kException);
            EXPECT_EQ(earlyStatus, automation::errorStatus(lateFailure.number));
            ASSERT_TRUE(earlyFailure.has_value());
            EXPECT_EQ(earlyFailure->number, lateFailure.number);
            EXPECT_EQ(earlyFailure->description, lateFailure.description);
            EXPECT_EQ(earlyFailure->source, lateFailure.source);
            EXPECT_EQ(earlyFailure->helpFile, lateFailure.helpFile);
            EXPECT_EQ(earlyFailure->helpContext, lateFailure.helpContext);
        }
        EXPECT_EQ(comparable(earlyResult), comparable(lateResult));
        EXPECT_EQ(Variant::fromBool(earlySuccess != 0), lateSuccess);
        // Counts cases where the late call wrote False into Success.
        writeBacks += lateSuccess == Variant::fromBool(false) ? 1 : 0;
        EXPECT_EQ(earlyBoxes, lateBoxes);
        // Counted before the clear at the end of the iteration, since the clear removes the
        // ErrInfo events.
        errInfos += grid->events().count(eventid::ErrInfo);
        EXPECT_EQ(eventsOf(*early), eventsOf(*grid));
        EXPECT_EQ(stateOf(*early), stateOf(*grid));
        grid->events().clear();
        early->events().clear();
    }
    // The table reaches an untrapped failure, a trapped one and False written back.
    EXPECT_GE(failures, 1);
    EXPECT_GE(errInfos, 1);
    EXPECT_GE(writeBacks, 1);
}

// get_hWnd fills a Variant, which must equal the late-bound value as a whole and be nonzero.
TEST_F(GridDualInterfaceTest, HWndIsTheSameVariantEitherWay)
{
    const automation::ComPtr<Dual> dual = dualOf(*grid);
    Variant early;
    ASSERT_EQ(dual->get_hWnd(early), automation::status::kOk);
    const Variant late = grid->get(dispid::hWnd);
    EXPECT_EQ(early, late);
    EXPECT_NE(late.toLong(), 0);
}

TEST_F(GridDualInterfaceTest, TheDualInterfaceIsThePartOfTheSameObject)
{
    // The dual interface must resolve to the same identity as the site's object.
    const automation::ComPtr<automation::Unknown> object = grid->site().object();
    const automation::ComPtr<Dual> dual = object.query<Dual>();
    ASSERT_TRUE(dual);
    // One identity and one reference count, and late binding through it as well.
    EXPECT_EQ(dual.query<automation::Unknown>(), object);
    // A second query adds one reference, and leaving the scope releases it, so both interfaces
    // share one count.
    const uint32_t before = grid->object().referenceCount();
    {
        const automation::ComPtr<Dual> again = object.query<Dual>();
        EXPECT_EQ(grid->object().referenceCount(), before + 1);
    }
    EXPECT_EQ(grid->object().referenceCount(), before);
    Args args;
    Variant rows;
    // Late binding is also reachable through the dual pointer, with null passed for the exception
    // output.
    ASSERT_EQ(dual->invoke(dispid::Rows, kGet, args, &rows, nullptr), automation::status::kOk);
    EXPECT_EQ(rows, grid->get(dispid::Rows));
    EXPECT_EQ(Dual::kIid, interfaceId());
}

#if defined(__GNUC__) // the Itanium C++ ABI's layout of pointers to virtual members
namespace {

// A virtual member's position in the interface's table of virtual functions, and for each of
// its parameters whether the callee can write it back (a non-const lvalue reference).
struct Slot {
    // Stays -1 for a member that is not virtual.
    std::ptrdiff_t index = -1;
    std::vector<bool> writable;
};

// An Itanium pointer to member function is two words, a pointer and an adjustment. For a virtual
// member the pointer is 1 plus the byte offset into the table, so on a 64-bit target offset 56 is
// stored as 57 and gives index (57 - 1) / 8 = 7.
template <class C, class R, class... P>
Slot slotOf(R (C::*member)(P...))
{
    struct {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    } raw{};
    // Confirms the two-word layout before the bytes are copied out of the member pointer.
    static_assert(sizeof raw == sizeof member);
    std::memcpy(&raw, &member, sizeof raw);
    Slot s;
    if (raw.pointer & 1) // virtual: one more than the byte offset into the table
        s.index = std::ptrdiff_t((raw.pointer - 1) / sizeof(void*));
    // A parameter counts as writable only when it is a non-const lvalue reference.
    s.writable = {(std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>)...};
    return s;
}

} // namespace

TEST(GridDualInterfaceLayout, MembersFollowTheTypeLibraryInOrderAndShape)
{
    // Listed in the type library's member order, so entry i is matched against members[i].
    const Slot table[] = {
        slotOf(&Dual::get_Row), slotOf(&Dual::put_Row), slotOf(&Dual::get_Rows), slotOf(&Dual::get_Col),
        slotOf(&Dual::put_Col), slotOf(&Dual::get_hWnd), slotOf(&Dual::get_TextMatrix), slotOf(&Dual::put_TextMatrix),
        slotOf(&Dual::RowHeight), slotOf(&Dual::get_GetRowHeight), slotOf(&Dual::put_AllowAddNew),
        slotOf(&Dual::get_AllowAddNew), slotOf(&Dual::put_DateFormat), slotOf(&Dual::put_Cols), slotOf(&Dual::get_Cols),
        slotOf(&Dual::put_ColWidth), slotOf(&Dual::put_CreateColumnDataType), slotOf(&Dual::get_ColumnHeader),
        slotOf(&Dual::put_BackColor), slotOf(&Dual::put_RaiseError), slotOf(&Dual::get_RaiseError),
        slotOf(&Dual::put_ShowErrMessage), slotOf(&Dual::get_ShowErrMessage), slotOf(&Dual::SearchCol),
        slotOf(&Dual::Add), slotOf(&Dual::Delete), slotOf(&Dual::Clear), slotOf(&Dual::Minimum), slotOf(&Dual::Maximum),
        slotOf(&Dual::Summation), slotOf(&Dual::putref_DataSource), slotOf(&Dual::BuildGridColumns),
        slotOf(&Dual::get_Font), slotOf(&Dual::putref_Font), slotOf(&Dual::get_Enabled), slotOf(&Dual::put_Enabled),
    };
    const std::vector<automation::MemberDesc>& members = gridInterface().members;
    ASSERT_EQ(std::size(table), members.size());
    // The interface's own members come right after Dispatch's.
    const std::ptrdiff_t first = slotOf(&automation::Dispatch::invoke).index + 1;
    // A Dispatch::invoke that is not virtual would leave index -1 and make first 0, so this stops
    // the comparisons from running on a wrong base.
    ASSERT_GT(first, 0);
    for (size_t i = 0; i < members.size(); ++i) {
        const automation::MemberDesc& m = members[i];
        SCOPED_TRACE(m.name.toStdString() + " accessor " + std::to_string(int(m.kind)));
        EXPECT_EQ(table[i].index, first + std::ptrdiff_t(i));
        // The declared parameters, then the value of a read or a method with a result.
        std::vector<bool> expected;
        for (const automation::ParamDesc& p : m.params)
            expected.push_back(p.byRef);
        // A read or a method with a result takes one more writable parameter at the end, for the
        // returned value.
        if (m.result.type != automation::ValueType::None)
            expected.push_back(true);
        EXPECT_EQ(table[i].writable, expected);
    }
    // The type library itself must flag the interface as dual.
    EXPECT_TRUE(gridInterface().flags & automation::interfaceflags::kDual);
}
#endif
