#pragma once
// Connection-point events: an object that raises events offers a connection point per event
// interface; a host connects its sink (a Dispatch) and gets a cookie to disconnect with.
// Raising an event calls every connected sink synchronously, in connection order.
#include "platform/automation/ComObject.h"
#include "platform/automation/Variant.h"
#include <vector>

namespace automation {

struct InterfaceDesc;

class ConnectionPoint : public Unknown {
public:
    static const Guid kIid;
    virtual HResult interfaceId(Guid& iid) = 0;
    virtual HResult connect(Dispatch* sink, uint32_t& cookie) = 0;  // adds a reference to sink
    virtual HResult disconnect(uint32_t cookie) = 0;                // kInvalidArg for an unknown cookie
};

class ConnectionPointContainer : public Unknown {
public:
    static const Guid kIid;
    // kNoInterface (and *point null) when the object raises no events of that interface.
    virtual HResult findConnectionPoint(const Guid& eventIid, ConnectionPoint** point) = 0;
};

// The connection point of one event interface, kept by the object that raises the events.
class EventSource final : public ComObject<ConnectionPoint> {
public:
    // With a description, by-value parameters reach each sink as copies (a sink cannot change
    // the raiser's variable) and an event is checked against its parameter count.
    explicit EventSource(const Guid& eventIid, const InterfaceDesc* description = nullptr);

    HResult interfaceId(Guid& iid) override;
    HResult connect(Dispatch* sink, uint32_t& cookie) override;
    HResult disconnect(uint32_t cookie) override;

    // Calls every sink with the event's id and positional arguments, by-reference ones as
    // Variant::byRef to the raiser's variables, so the raiser reads the answers afterwards.
    // A sink's failure does not stop the others; with no sink the event goes nowhere.
    void raise(DispId id, Args& args);
    void raise(DispId id) { Args none; raise(id, none); }
    size_t sinkCount() const { return sinks_.size(); }

private:
    struct Connection {
        uint32_t cookie;
        ComPtr<Dispatch> sink;
    };
    Guid iid_;
    const InterfaceDesc* description_;
    std::vector<Connection> sinks_;
    uint32_t nextCookie_ = 1;
};

// Host helpers: connect a sink to an object's connection point for eventIid (0 when the object
// has none), and disconnect it again.
uint32_t connectEvents(Unknown* source, const Guid& eventIid, Dispatch* sink);
bool disconnectEvents(Unknown* source, const Guid& eventIid, uint32_t cookie);

} // namespace automation
