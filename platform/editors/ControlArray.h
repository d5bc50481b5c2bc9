#pragma once
// An array of contained controls indexed by element number. The base element (normally 0)
// exists from the start and cannot be unloaded; load(i) creates element i through the
// owner's factory (which gives it the base element's initial settings) and hides it.
//   load of an existing element         360 Object already loaded
//   any use of a missing element        340 Control array element does not exist
//   unloading the base element          362 Can't unload controls created at design time
//   unloading an element inside its own event handler   365 Unable to unload within this context
#include "platform/runtime/RuntimeError.h"
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace editors {

enum ControlArrayError : int32_t { errCantUnloadDesignTimeControl = 362, errUnableToUnloadInContext = 365 };

template <typename T>
class ControlArray {
public:
    using Factory = std::function<std::unique_ptr<T>(int16_t index)>;

    explicit ControlArray(Factory factory, int16_t baseIndex = 0)
        : factory_(std::move(factory)), base_(baseIndex)
    {
        elements_.emplace(base_, factory_(base_));
    }

    void load(int index)
    {
        if (index < 0 || index > 32767)
            runtime::raiseError(runtime::errControlArrayElementMissing,
                                   QStringLiteral("Control array element %1 does not exist: element numbers run from 0 to 32767").arg(index));
        if (elements_.count(index))
            runtime::raiseError(runtime::errControlArrayElementExists,
                                   QStringLiteral("Object already loaded: element %1 exists").arg(index));
        auto element = factory_(int16_t(index));
        if constexpr (requires(T& t) { t.setVisible(false); })
            element->setVisible(false);
        elements_.emplace(index, std::move(element));
    }

    void unload(int index)
    {
        T& element = at(index);
        if (index == base_)
            runtime::raiseError(errCantUnloadDesignTimeControl,
                                   QStringLiteral("Can't unload controls created at design time: element %1 is the array's first").arg(index));
        if constexpr (requires(const T& t) { t.isRaisingEvent(); }) {
            if (element.isRaisingEvent())
                runtime::raiseError(errUnableToUnloadInContext,
                                       QStringLiteral("Unable to unload within this context: element %1 is raising an event").arg(index));
        }
        auto node = elements_.extract(index); // leaves the array consistent while it is destroyed
        node.mapped().reset();
    }

    bool exists(int index) const { return elements_.count(index) != 0; }
    int count() const { return int(elements_.size()); }
    int lbound() const { return elements_.begin()->first; }
    int ubound() const { return elements_.rbegin()->first; }

    T& at(int index) const
    {
        auto it = elements_.find(index);
        if (it == elements_.end())
            runtime::raiseError(runtime::errControlArrayElementMissing,
                                   QStringLiteral("Control array element %1 does not exist").arg(index));
        return *it->second;
    }
    T& operator[](int index) const { return at(index); }

    // Every element in element order.
    void each(const std::function<void(int index, T& element)>& visit) const
    {
        std::vector<int> indices; // a visitor may load or unload elements
        for (const auto& [index, element] : elements_)
            indices.push_back(index);
        for (int index : indices) {
            auto it = elements_.find(index);
            if (it != elements_.end())
                visit(index, *it->second);
        }
    }

private:
    Factory factory_;
    int16_t base_;
    std::map<int, std::unique_ptr<T>> elements_;
};

} // namespace editors
