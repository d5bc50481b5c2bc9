#pragma once
// Reference counting and interface query for a class implementing one or more interfaces:
//   class Counter : public automation::ComObject<automation::Dispatch> { ... };
//   auto c = automation::makeObject<Counter>(args...);   // one reference, owned by c
// Objects are created with one reference; the last release deletes them. A class that is
// given a ModuleUsage counts itself there while it lives.
#include "platform/automation/Com.h"
#include "platform/automation/ModuleUsage.h"
#include <tuple>
#include <type_traits>

namespace automation {

template <class... Interfaces>
class ComObject : public Interfaces... {
    static_assert(sizeof...(Interfaces) >= 1, "a COM object implements at least one interface");
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

public:
    HResult queryInterface(const Guid& iid, void** object) override
    {
        if (!object)
            return status::kPointer;
        *object = nullptr;
        if (iid == Unknown::kIid)
            *object = static_cast<Unknown*>(static_cast<First*>(this));
        else
            (void)((tryInterface<Interfaces>(iid, object)) || ...);
        if (!*object)
            *object = queryOther(iid);
        if (!*object)
            return status::kNoInterface;
        addRef();
        return status::kOk;
    }
    uint32_t addRef() override { return ++refs_; }
    uint32_t release() override
    {
        const uint32_t left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

    uint32_t referenceCount() const { return refs_; }

protected:
    explicit ComObject(ModuleUsage* usage = nullptr) : usage_(usage)
    {
        if (usage_)
            usage_->objectCreated();
    }
    ~ComObject() override
    {
        if (usage_)
            usage_->objectDestroyed();
    }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    // Further interfaces answered by identity alone (e.g. a class's own dispatch interface id
    // for the Dispatch it implements): the pointer to hand out, or nullptr. No reference added.
    virtual void* queryOther(const Guid&) { return nullptr; }

private:
    template <class I>
    bool tryInterface(const Guid& iid, void** object)
    {
        bool match = iid == I::kIid;
        if constexpr (std::is_base_of_v<Dispatch, I> && !std::is_same_v<Dispatch, I>)
            match = match || iid == Dispatch::kIid;
        if (match)
            *object = static_cast<I*>(this);
        return match;
    }

    std::atomic<uint32_t> refs_{1};
    ModuleUsage* usage_;
};

// A new object with its one reference owned by the returned pointer.
template <class T, class... Args>
ComPtr<T> makeObject(Args&&... args)
{
    return ComPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace automation
