#pragma once
// The count of live objects and server locks of one library, which decides whether the
// library may be unloaded (DllCanUnloadNow). Each library keeps one of its own.
#include <atomic>
#include <cstdint>

namespace automation {

class ModuleUsage {
public:
    void objectCreated() { ++objects_; }
    void objectDestroyed() { --objects_; }
    void lock() { ++locks_; }
    void unlock() { --locks_; }
    int32_t objects() const { return objects_; }
    int32_t locks() const { return locks_; }
    bool canUnload() const { return objects_ == 0 && locks_ == 0; }

private:
    std::atomic<int32_t> objects_{0};
    std::atomic<int32_t> locks_{0};
};

} // namespace automation
