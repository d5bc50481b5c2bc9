#pragma once
// What every data-access object shares: the automation object model's reference counting
// and interface query (answering the class's own interface id as well), and late binding
// through the class's dispatch table:
//
//   class Field : public AdoObject<Field> {
//       static const automation::Guid kIid;
//       static const automation::DispatchTable<Field>& dispatchTable();
//   };
//
// A RuntimeError thrown by a handler reaches the caller as kException with its number and
// description; an accessor the table lacks answers kMemberNotFound.
#include "platform/automation/ComObject.h"
#include "platform/automation/DispatchTable.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/automation/Variant.h"

namespace ado {

template <class Derived>
class AdoObject : public automation::ComObject<automation::Dispatch> {
public:
    automation::HResult getIdOfName(const QString& name, automation::DispId& id) override
    {
        return Derived::dispatchTable().getIdOfName(name, id);
    }
    automation::HResult invoke(automation::DispId id, automation::InvokeKind kind, automation::Args& args,
                               automation::Variant* result, automation::ExceptionInfo* exception) override
    {
        return Derived::dispatchTable().invoke(static_cast<Derived&>(*this), id, kind, args, result, exception);
    }

protected:
    AdoObject() = default;

    void* queryOther(const automation::Guid& iid) override
    {
        return iid == Derived::kIid ? static_cast<Derived*>(this) : nullptr;
    }

    // A read-only property, served whether the caller asks for a property or a method call
    // (as "x = obj.Member" does through late binding).
    using Getter = typename automation::DispatchTable<Derived>::Handler;
    static void readOnly(automation::DispatchTable<Derived>& table, const char* name, automation::DispId id,
                         int params, const Getter& get)
    {
        for (automation::InvokeKind kind : {automation::InvokeKind::PropertyGet, automation::InvokeKind::Method})
            table.on(QString::fromLatin1(name), id, kind, params, get);
    }
    // A read-write property: the read as readOnly gives it, the write with its value last.
    using Setter = std::function<void(Derived& self, const automation::Variant& value)>;
    static void readWrite(automation::DispatchTable<Derived>& table, const char* name, automation::DispId id,
                          const Getter& get, const Setter& set)
    {
        readOnly(table, name, id, 0, get);
        const auto put = [set](Derived& self, automation::Args& args, automation::Variant&) {
            set(self, args.back().target());
        };
        for (automation::InvokeKind kind : {automation::InvokeKind::PropertyPut, automation::InvokeKind::PropertyPutRef})
            table.on(QString::fromLatin1(name), id, kind, 1, put);
    }
    // A method whose parameters may all be left out (they arrive as Empty).
    using Method = typename automation::DispatchTable<Derived>::Handler;
    static void method(automation::DispatchTable<Derived>& table, const char* name, automation::DispId id,
                       int optionalParams, const Method& run)
    {
        for (automation::InvokeKind kind : {automation::InvokeKind::Method, automation::InvokeKind::PropertyGet}) {
            table.declare(QString::fromLatin1(name), id, kind, optionalParams, 0);
            table.on(id, kind, run);
        }
    }
    // State and Close, which an object that opens and closes answers alike.
    static void stateAndClose(automation::DispatchTable<Derived>& table, automation::DispId state,
                              automation::DispId close)
    {
        readOnly(table, "State", state, 0, [](Derived& self, automation::Args&, automation::Variant& r) {
            r = automation::Variant(self.state());
        });
        method(table, "Close", close, 0, [](Derived& self, automation::Args&, automation::Variant&) { self.close(); });
    }
};

} // namespace ado
