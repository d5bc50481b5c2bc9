/*
 * Dispatch sinks that pass each incoming event to an optional callback and then to a per-id
 * handler, both inside one runGuarded so a throw becomes kException for the raiser. EventRecorder
 * runs the same dispatch, then appends a RecordedEvent with resolved argument values, and answers
 * queries over that log in arrival order.
 */
#include "platform/automation/EventSink.h"
#include "platform/automation/DispatchTable.h"
#include "platform/automation/ErrorInfo.h"
#include "platform/automation/TypeLibrary.h"

namespace automation {

EventSink::EventSink(Callback callback, const InterfaceDesc* description)
    : description_(description), callback_(std::move(callback))
{
}

HResult EventSink::getIdOfName(const QString& name, DispId& id)
{
    // Without a description every name is unknown; events still arrive by id.
    if (description_)
        if (const MemberDesc* m = description_->findAny(name)) {
            id = m->id;
            return status::kOk;
        }
    id = kDispIdUnknown;
    return status::kUnknownName;
}

HResult EventSink::invoke(DispId id, InvokeKind, Args& args, Variant*, ExceptionInfo* exception)
{
    // The host's code runs inside the source's raise: a failure of it is answered, not thrown
    // back through the control that raised the event.
    return runGuarded([&] {
        if (callback_)
            callback_(id, args);
        // A throw from the callback skips the handler, since both run in the same guard.
        if (const auto it = handlers_.find(id); it != handlers_.end() && it->second)
            it->second(args);
    }, exception, {});
}

EventRecorder::EventRecorder(const InterfaceDesc* description) : EventSink({}, description) {}

HResult EventRecorder::invoke(DispId id, InvokeKind kind, Args& args, Variant* result, ExceptionInfo* exception)
{
    // The event is recorded even when a handler failed, and its status is returned unchanged.
    const HResult hr = EventSink::invoke(id, kind, args, result, exception);
    RecordedEvent e;
    e.id = id;
    if (description_)
        if (const MemberDesc* m = description_->findAny(id))
            e.name = m->name;
    for (const auto& a : args)
        e.args.emplace_back(a.target());
    events_.push_back(std::move(e));
    return hr;
}

std::vector<DispId> EventRecorder::ids() const
{
    std::vector<DispId> out;
    for (const auto& e : events_)
        out.push_back(e.id);
    return out;
}

std::vector<QString> EventRecorder::names() const
{
    std::vector<QString> out;
    for (const auto& e : events_)
        out.push_back(e.name);
    return out;
}

int EventRecorder::count(DispId id) const
{
    int n = 0;
    for (const auto& e : events_)
        n += e.id == id;
    return n;
}

const RecordedEvent* EventRecorder::last(DispId id) const
{
    // Searches from the newest; a later event or clear can invalidate the returned pointer, since
    // events_ may reallocate.
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->id == id)
            return &*it;
    return nullptr;
}

} // namespace automation
