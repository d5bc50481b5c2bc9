#pragma once
// While a ledger lives, every SQLite connection opened in the process adds up the time it asks
// to sleep while it waits for a lock, and goes on at once instead of sleeping: a test reads how
// long a user would have waited, without waiting itself. One ledger at a time.
#include <sqlite3.h>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace testsupport {

class LockWaitLedger {
public:
    LockWaitLedger()
    {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        vfs() = *system; // the system's own files and locks; only its sleep is replaced
        vfs().zName = "lock-wait-ledger";
        vfs().xSleep = [](sqlite3_vfs*, int microseconds) {
            slept().fetch_add(microseconds);
            return microseconds;
        };
        slept() = 0;
        sqlite3_vfs_register(&vfs(), 1);
    }
    ~LockWaitLedger() { sqlite3_vfs_unregister(&vfs()); }
    LockWaitLedger(const LockWaitLedger&) = delete;
    LockWaitLedger& operator=(const LockWaitLedger&) = delete;

    std::chrono::microseconds waited() const { return std::chrono::microseconds(slept().load()); }

private:
    // Static: a connection still open after the ledger keeps a valid file system.
    static sqlite3_vfs& vfs()
    {
        static sqlite3_vfs value{};
        return value;
    }
    static std::atomic<int64_t>& slept()
    {
        static std::atomic<int64_t> value{0};
        return value;
    }
};

} // namespace testsupport
