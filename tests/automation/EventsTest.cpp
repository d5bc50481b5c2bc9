/*
 * Tests how events travel from a raiser to its sinks through a connection point. A local raiser
 * serves one EventSource, built from a pure-dispatch description of two events, and finds it only
 * by that interface id. Sinks connect through connectEvents and get a nonzero cookie, which
 * disconnectEvents later uses to remove them. The tests call raise on the source directly and then
 * check five things: sink order, writes through by-reference arguments, copies of by-value
 * arguments, sinks that leave while an event is being raised, and handlers that fail.
 */
#include "platform/automation/EventSink.h"
#include "platform/automation/Events.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/TypeLibrary.h"
#include <gtest/gtest.h>

using namespace automation;

namespace {

// The one interface id the raiser answers for; the test with no connection point uses an id that
// differs only in its first group.
const Guid kEvents = Guid::fromString("{11111111-2222-3333-4444-555555555555}");

// Event 1 Changed(ByRef Cancel As Boolean); event 2 KeyDown(ByVal KeyCode As Integer, ByRef Date As Date).
const InterfaceDesc& events()
{
    // Built once, on first use, by an immediately run lambda held in a function-local static. The
    // description is handed around by address, and the static keeps that address valid for the
    // whole run.
    static const InterfaceDesc d = [] {
        InterfaceDesc i;
        i.name = QStringLiteral("__Sample");
        i.iid = kEvents;
        i.pureDispatch = true;
        // In each parameter, the flag after the type is true for the ByRef parameters Cancel and
        // When and false for the ByVal KeyCode. The by-value test depends on that difference.
        i.members = {
            {QStringLiteral("Changed"), 1, InvokeKind::Method, {{QStringLiteral("Cancel"), {ValueType::Boolean, {}}, true, false, {}}}, {}},
            {QStringLiteral("KeyDown"), 2, InvokeKind::Method,
             {{QStringLiteral("KeyCode"), {ValueType::Integer, {}}, false, false, {}},
              {QStringLiteral("When"), {ValueType::Date, {}}, true, false, {}}}, {}},
        };
        return i;
    }();
    return d;
}

// An event raiser as the control is one: a connection point container with one source.
class Raiser final : public ComObject<ConnectionPointContainer> {
public:
    // Public, so the tests can raise events on it directly instead of through a control.
    ComPtr<EventSource> source = makeObject<EventSource>(kEvents, &events());
    // Clears the out pointer first, so a caller never reads a stale value. Any id other than
    // kEvents gets kNoInterface, which connectEvents reports as cookie 0 (see the unknown-id case
    // below).
    HResult findConnectionPoint(const Guid& iid, ConnectionPoint** point) override
    {
        *point = nullptr;
        if (!(iid == kEvents))
            return status::kNoInterface;
        return source->queryInterface(ConnectionPoint::kIid, reinterpret_cast<void**>(point));
    }
};

} // namespace

// The first sink writes True into Cancel and the second asserts it already sees True. Sinks
// therefore run in connection order and share the caller's referenced variable, and the raiser
// reads whatever the last sink left.
TEST(Events, EverySinkRunsInOrderAndTheRaiserReadsTheLastAnswer)
{
    auto raiser = makeObject<Raiser>();
    auto first = makeObject<EventRecorder>(&events());
    auto second = makeObject<EventRecorder>(&events());
    first->on(1, [](Args& a) { a[0].assign(Variant::fromBool(true)); });
    second->on(1, [](Args& a) { EXPECT_TRUE(a[0].toBool()); }); // sees the first sink's answer
    const uint32_t c1 = connectEvents(raiser.get(), kEvents, first.get());
    const uint32_t c2 = connectEvents(raiser.get(), kEvents, second.get());
    ASSERT_NE(c1, 0u);
    ASSERT_NE(c2, c1);

    Variant cancel = Variant::fromBool(false);
    // The argument refers to the local cancel, so writes made by sinks land in it.
    Args args{Variant::byRef(cancel)};
    raiser->source->raise(1, args);
    EXPECT_EQ(cancel, Variant::fromBool(true));
    ASSERT_EQ(second->events().size(), 1u);
    EXPECT_EQ(second->events()[0].name, "Changed");
    EXPECT_EQ(second->events()[0].args[0], Variant::fromBool(true));
    // The recorder keeps the value True, not a reference back to cancel.
    EXPECT_FALSE(second->events()[0].args[0].isByRef()); // the record keeps values, not references

    // A cookie works only once: the second disconnect finds nothing and returns false. After it, a
    // raise reaches only the second sink, so the counts become 1 and 2.
    EXPECT_TRUE(disconnectEvents(raiser.get(), kEvents, c1));
    EXPECT_FALSE(disconnectEvents(raiser.get(), kEvents, c1));
    raiser->source->raise(1, args);
    EXPECT_EQ(first->events().size(), 1u);
    EXPECT_EQ(second->events().size(), 2u);
}

TEST(Events, ByValueParametersReachSinksAsCopies)
{
    auto raiser = makeObject<Raiser>();
    auto sink = makeObject<EventSink>([](DispId, Args& a) {
        // KeyCode is declared ByVal, so the sink gets a copy even though the raiser passed a
        // reference, and keyCode stays 13.
        a[0].assign(Variant(int16_t(0)));  // by value: the raiser does not see it
        // When is declared ByRef, so 2.0 reaches the raiser's variable.
        a[1].assign(Variant::fromDate(2.0)); // by reference: the raiser sees it
    });
    connectEvents(raiser.get(), kEvents, sink.get());
    Variant keyCode(int16_t(13)), when = Variant::fromDate(1.0);
    Args args{Variant::byRef(keyCode), Variant::byRef(when)};
    raiser->source->raise(2, args);
    EXPECT_EQ(keyCode, Variant(int16_t(13)));
    EXPECT_EQ(when, Variant::fromDate(2.0));
}

TEST(Events, NoSinkNoConnectionPointAndSelfDisconnectingSinks)
{
    auto raiser = makeObject<Raiser>();
    Variant cancel = Variant::fromBool(false);
    Args args{Variant::byRef(cancel)};
    // With no sinks connected, raise does nothing and cancel stays False.
    raiser->source->raise(1, args); // goes nowhere
    EXPECT_EQ(cancel, Variant::fromBool(false));

    auto sink = makeObject<EventRecorder>();
    // An interface id the container does not serve gives cookie 0 and connects nothing.
    EXPECT_EQ(connectEvents(raiser.get(), Guid::fromString("{99999999-2222-3333-4444-555555555555}"), sink.get()), 0u);

    uint32_t cookie = 0;
    // The lambda captures cookie by reference, so it uses the value assigned on the next line. The
    // sink disconnects itself in the middle of the first raise.
    auto leaving = makeObject<EventSink>([&](DispId, Args&) { disconnectEvents(raiser.get(), kEvents, cookie); });
    cookie = connectEvents(raiser.get(), kEvents, leaving.get());
    connectEvents(raiser.get(), kEvents, sink.get());
    // The first raise reaches both sinks, and the leaving sink removes itself during it. The
    // second raise reaches only the recorder, so it counts 2 events and one sink remains.
    raiser->source->raise(1, args);
    raiser->source->raise(1, args);
    EXPECT_EQ(sink->count(1), 2);
    EXPECT_EQ(raiser->source->sinkCount(), 1u);
}

TEST(Events, AFailingHostHandlerIsAnsweredAsAnExceptionAndTheRaiseGoesOn)
{
    auto raiser = makeObject<Raiser>();
    auto failing = makeObject<EventSink>();
    // raiseError throws a RuntimeError that carries the number, description and source.
    failing->on(1, [](Args&) { runtime::raiseError(runtime::errInvalidProcedureCall, QStringLiteral("host says no"), QStringLiteral("Host")); });
    // A thrown int, which no standard exception handler would catch, must also be contained.
    failing->on(2, [](Args&) { throw 42; }); // not even a standard exception
    auto after = makeObject<EventRecorder>(&events());
    connectEvents(raiser.get(), kEvents, failing.get());
    connectEvents(raiser.get(), kEvents, after.get());

    Variant cancel = Variant::fromBool(false);
    Args changed{Variant::byRef(cancel)};
    // raise swallows each handler's failure and moves on to the next sink.
    EXPECT_NO_THROW(raiser->source->raise(1, changed));
    Variant when(0.0);
    Args keyDown{Variant(int16_t(13)), Variant::byRef(when)};
    EXPECT_NO_THROW(raiser->source->raise(2, keyDown));
    EXPECT_EQ(after->ids(), (std::vector<DispId>{1, 2})) << "the next sink still hears both events";

    ExceptionInfo exception;
    Args direct{Variant::byRef(cancel)};
    // Called directly, the failing sink answers kException and copies the RuntimeError's number,
    // description and source into the ExceptionInfo.
    EXPECT_EQ(failing->invoke(1, InvokeKind::Method, direct, nullptr, &exception), status::kException);
    EXPECT_EQ(exception.number, runtime::errInvalidProcedureCall);
    EXPECT_EQ(exception.description, QStringLiteral("host says no"));
    EXPECT_EQ(exception.source, QStringLiteral("Host"));
}
