#pragma once
// The shared base of the data-access objects: reference counting, interface query for
// Unknown, Dispatch and the object's own interface, and late binding through a table of
// member names. Derived classes list their members and answer dispatch(); a RuntimeError
// thrown there reaches the caller as kException with its number and description.
#include "platform/automation/Com.h"
#include "platform/automation/RuntimeError.h"
#include "platform/automation/Variant.h"
#include <atomic>
#include <span>

namespace ado {

struct MemberName {
    const char* name;
    automation::DispId id;
};

template <class Derived>
class DispatchObject : public automation::Dispatch {
public:
    automation::HResult queryInterface(const automation::Guid& iid, void** object) override
    {
        if (!object)
            return automation::status::kPointer;
        if (iid == automation::Unknown::kIid || iid == automation::Dispatch::kIid || iid == Derived::kIid) {
            *object = static_cast<Derived*>(this);
            addRef();
            return automation::status::kOk;
        }
        *object = nullptr;
        return automation::status::kNoInterface;
    }
    uint32_t addRef() override { return ++refs_; }
    uint32_t release() override
    {
        const uint32_t left = --refs_;
        if (left == 0)
            delete static_cast<Derived*>(this);
        return left;
    }

    automation::HResult getIdOfName(const QString& name, automation::DispId& id) override
    {
        for (const MemberName& m : Derived::members()) {
            if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) {
                id = m.id;
                return automation::status::kOk;
            }
        }
        id = automation::kDispIdUnknown;
        return automation::status::kUnknownName;
    }

    automation::HResult invoke(automation::DispId id, automation::InvokeKind kind,
                               std::vector<automation::Variant>& args, automation::Variant* result,
                               automation::ExceptionInfo* exception) override
    {
        try {
            automation::Variant value;
            if (!static_cast<Derived*>(this)->dispatch(id, kind, args, value))
                return automation::status::kMemberNotFound;
            if (result)
                *result = std::move(value);
            return automation::status::kOk;
        } catch (const automation::RuntimeError& e) {
            if (exception) {
                exception->number = e.number();
                exception->description = e.description();
                exception->source = e.source();
                exception->helpFile = e.helpFile();
                exception->helpContext = e.helpContext();
            }
            return automation::status::kException;
        }
    }

protected:
    DispatchObject() = default;
    virtual ~DispatchObject() = default;

    // Positional argument i, or Empty when the caller left it out.
    static const automation::Variant& arg(const std::vector<automation::Variant>& args, size_t i)
    {
        static const automation::Variant kMissing;
        return i < args.size() ? args[i].target() : kMissing;
    }

private:
    std::atomic<uint32_t> refs_{1};
};

} // namespace ado
