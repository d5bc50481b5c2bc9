#pragma once
// Late binding for a class: a table of members keyed by (member id, invoke kind), built from
// an interface description (names, parameter counts, optional parameters and their defaults)
// or member by member, with one handler per accessor.
//
//   static const DispatchTable<Grid>& table() {
//       static const auto t = DispatchTable<Grid>(typeLibrary().findInterface("_HalvernGrid"))
//           .on(dispid::Row, InvokeKind::PropertyGet, [](Grid& g, Args&, Variant& r) { r = g.row(); });
//       return t;
//   }
//   HResult invoke(...) override { return table().invoke(*this, id, kind, args, result, exception); }
//
// A member without a handler answers kMemberNotFound; a wrong argument count kBadParamCount;
// a RuntimeError thrown by a handler becomes kException with ExceptionInfo filled. Handlers read
// a by-reference argument through Variant::target() and write it with Variant::assign.
#include "platform/automation/Com.h"
#include "platform/automation/Variant.h"
#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace automation {

struct InterfaceDesc;

// Runs one call behind a dispatch boundary: whatever it throws becomes kException with
// `exception` filled (a RuntimeError's own fields, its source or else defaultSource).
HResult guardedCall(const std::function<void()>& call, ExceptionInfo* exception, const QString& defaultSource = {});

// The part of a dispatch table that does not depend on the class: names, shapes, checks.
class DispatchMembers {
public:
    struct Shape {
        int params = 0;            // including the assigned value of a write
        int required = 0;
        std::vector<Variant> defaults; // one per parameter; used for left-out optional ones
        std::vector<bool> byValue;     // parameters the callee gets as copies, never as references
    };

    DispatchMembers() = default;
    explicit DispatchMembers(const InterfaceDesc* description, QString source = {});

    // Declares a member not in the description (or overrides its shape).
    void declare(const QString& name, DispId id, InvokeKind kind, int params, int required = -1,
                 std::vector<Variant> defaults = {});

    HResult getIdOfName(const QString& name, DispId& id) const;
    const Shape* shape(DispId id, InvokeKind kind) const;
    // Checks the count and fills left-out optional parameters with their defaults.
    HResult prepare(const Shape& shape, InvokeKind kind, Args& args) const;
    // Runs a handler, turning a thrown RuntimeError into kException with `exception` filled.
    HResult guarded(const std::function<void()>& call, ExceptionInfo* exception) const;
    const QString& source() const { return source_; }

protected:
    static uint64_t key(DispId id, InvokeKind kind) { return (uint64_t(uint32_t(id)) << 16) | uint16_t(kind); }

private:
    QHash<QString, DispId> ids_;        // case-folded name -> id
    std::map<uint64_t, Shape> shapes_;
    QString source_;
};

template <class T>
class DispatchTable : public DispatchMembers {
public:
    using Handler = std::function<void(T& self, Args& args, Variant& result)>;

    DispatchTable() = default;
    explicit DispatchTable(const InterfaceDesc* description, QString source = {})
        : DispatchMembers(description, std::move(source)) {}

    // The handler of a described member.
    DispatchTable& on(DispId id, InvokeKind kind, Handler handler)
    {
        handlers_[key(id, kind)] = std::move(handler);
        return *this;
    }
    // A member declared here, outside any description.
    DispatchTable& on(const QString& name, DispId id, InvokeKind kind, int params, Handler handler)
    {
        declare(name, id, kind, params);
        return on(id, kind, std::move(handler));
    }

    // A call of Method and PropertyGet together (as a late-bound "x = obj.Member" makes)
    // is served by whichever of the two the member has.
    HResult invoke(T& self, DispId id, InvokeKind kind, Args& args, Variant* result, ExceptionInfo* exception) const
    {
        for (InvokeKind k : {InvokeKind::Method, InvokeKind::PropertyGet, InvokeKind::PropertyPut, InvokeKind::PropertyPutRef}) {
            if ((uint16_t(kind) & uint16_t(k)) == 0)
                continue;
            const auto h = handlers_.find(key(id, k));
            const Shape* s = shape(id, k);
            if (h == handlers_.end() || !s)
                continue;
            const HResult hr = prepare(*s, k, args);
            if (failed(hr))
                return hr;
            // By-value parameters reach the handler as copies, even when the caller passed a reference.
            Args local;
            Args* used = &args;
            for (size_t i = 0; i < args.size() && i < s->byValue.size(); ++i) {
                if (s->byValue[i] && args[i].isByRef()) {
                    if (used == &args) {
                        local = args;
                        used = &local;
                    }
                    local[i] = Variant(args[i].target());
                }
            }
            Variant scratch;
            Variant& out = result ? *result : scratch;
            out = Variant();
            return guarded([&] { h->second(self, *used, out); }, exception);
        }
        return status::kMemberNotFound;
    }

private:
    std::map<uint64_t, Handler> handlers_;
};

} // namespace automation
