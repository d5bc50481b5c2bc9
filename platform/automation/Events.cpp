/*
 * Implements the connection point of one event interface, plus host helpers. EventSource keeps
 * (cookie, sink) connections holding a reference to each sink; raise calls every sink's invoke
 * with its own copy of the arguments, turning by-value parameters into values when a description
 * names them. connectEvents and disconnectEvents reach the point through the source's
 * ConnectionPointContainer.
 */
#include "platform/automation/Events.h"
#include "platform/automation/TypeLibrary.h"

namespace automation {

const Guid ConnectionPoint::kIid = Guid::fromString("{B196B286-BAB4-101A-B69C-00AA00341D07}");
const Guid ConnectionPointContainer::kIid = Guid::fromString("{B196B284-BAB4-101A-B69C-00AA00341D07}");

EventSource::EventSource(const Guid& eventIid, const InterfaceDesc* description)
    : iid_(eventIid), description_(description)
{
}

HResult EventSource::interfaceId(Guid& iid)
{
    iid = iid_;
    return status::kOk;
}

HResult EventSource::connect(Dispatch* sink, uint32_t& cookie)
{
    cookie = 0;
    if (!sink)
        return status::kPointer;
    // Cookies start at 1, so 0 never names a connection and can signal failure.
    cookie = nextCookie_++;
    sinks_.push_back({cookie, ComPtr<Dispatch>(sink)});
    return status::kOk;
}

HResult EventSource::disconnect(uint32_t cookie)
{
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
        if (it->cookie == cookie) {
            // Erasing drops the connection's reference to its sink; disconnecting the same cookie
            // again gives kInvalidArg.
            sinks_.erase(it);
            return status::kOk;
        }
    }
    return status::kInvalidArg;
}

void EventSource::raise(DispId id, Args& args)
{
    if (sinks_.empty())
        return;
    const MemberDesc* event = description_ ? description_->find(id, InvokeKind::Method) : nullptr;
    // A sink may disconnect itself or others from inside the event: call a snapshot,
    // holding each sink while it runs.
    const auto snapshot = sinks_;
    ComPtr<EventSource> keep(this);
    for (const auto& connection : snapshot) {
        // By-reference arguments still point at the raiser's variables, so a later sink sees what
        // an earlier one assigned.
        Args sinkArgs = args;
        if (event) {
            for (size_t i = 0; i < sinkArgs.size() && i < event->params.size(); ++i)
                if (!event->params[i].byRef && sinkArgs[i].isByRef())
                    sinkArgs[i] = Variant(args[i].target());
        }
        Variant ignored;
        ExceptionInfo exception;
        // The status and exception are ignored so one sink's failure does not stop the rest.
        connection.sink->invoke(id, InvokeKind::Method, sinkArgs, &ignored, &exception);
    }
}

uint32_t connectEvents(Unknown* source, const Guid& eventIid, Dispatch* sink)
{
    if (!source || !sink)
        return 0;
    ComPtr<ConnectionPointContainer> container = ComPtr<Unknown>(source).query<ConnectionPointContainer>();
    if (!container)
        return 0;
    ConnectionPoint* raw = nullptr;
    if (failed(container->findConnectionPoint(eventIid, &raw)) || !raw)
        return 0;
    // adopt takes the reference findConnectionPoint returned without adding one, so the point is
    // released on return while the sink stays connected.
    auto point = ComPtr<ConnectionPoint>::adopt(raw);
    uint32_t cookie = 0;
    return succeeded(point->connect(sink, cookie)) ? cookie : 0;
}

bool disconnectEvents(Unknown* source, const Guid& eventIid, uint32_t cookie)
{
    if (!source)
        return false;
    ComPtr<ConnectionPointContainer> container = ComPtr<Unknown>(source).query<ConnectionPointContainer>();
    if (!container)
        return false;
    ConnectionPoint* raw = nullptr;
    if (failed(container->findConnectionPoint(eventIid, &raw)) || !raw)
        return false;
    auto point = ComPtr<ConnectionPoint>::adopt(raw);
    // Also false when the point does not know the cookie.
    return succeeded(point->disconnect(cookie));
}

} // namespace automation
