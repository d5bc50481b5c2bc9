#pragma once
// Event sinks for C++ hosts and tests: EventSink calls a callback for every event and a
// handler per event id; EventRecorder also keeps every event with (copies of) its arguments.
// A handler answers a by-reference argument with args[i].assign(value).
#include "platform/automation/ComObject.h"
#include "platform/automation/Variant.h"
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace automation {

struct InterfaceDesc;

class EventSink : public ComObject<Dispatch> {
public:
    using Callback = std::function<void(DispId id, Args& args)>;
    using Handler = std::function<void(Args& args)>;

    // The description, when given, answers getIdOfName with the event names.
    explicit EventSink(Callback callback = {}, const InterfaceDesc* description = nullptr);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    void on(DispId id, Handler handler) { handlers_[id] = std::move(handler); }

    HResult getIdOfName(const QString& name, DispId& id) override;
    HResult invoke(DispId id, InvokeKind kind, Args& args, Variant* result, ExceptionInfo* exception) override;

protected:
    const InterfaceDesc* description_;

private:
    Callback callback_;
    std::map<DispId, Handler> handlers_;
};

struct RecordedEvent {
    DispId id = 0;
    QString name;             // from the description; empty without one
    std::vector<Variant> args; // the values as the sink received them (references resolved)
};

class EventRecorder final : public EventSink {
public:
    explicit EventRecorder(const InterfaceDesc* description = nullptr);

    // The handlers (EventSink::on) run first, so the record shows the answers they gave.
    HResult invoke(DispId id, InvokeKind kind, Args& args, Variant* result, ExceptionInfo* exception) override;

    const std::vector<RecordedEvent>& events() const { return events_; }
    std::vector<DispId> ids() const;
    std::vector<QString> names() const;
    int count(DispId id) const;
    const RecordedEvent* last(DispId id) const;
    void clear() { events_.clear(); }

private:
    std::vector<RecordedEvent> events_;
};

} // namespace automation
