#pragma once
// While a ledger lives, every SQLite connection opened in the process keeps two accounts for a
// test: the time it asks to sleep while it waits for a lock (it goes on at once instead, so a
// test reads how long a user would have waited without waiting itself), and the bytes it reads
// from its files through the system's read calls (pages it reads through a map of the file are
// not among them). The files and locks are the system's own. One ledger at a time.
// A test may also have something happen at a chosen moment, as another program would make it
// then: before a read of a main database file, or after a connection's lock on one is lowered.
#include <sqlite3.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

namespace testsupport {

class SqliteLedger {
public:
    SqliteLedger()
    {
        // The system's own, so that a file system of the program that wraps the default
        // stays above the ledger, whichever was the default before.
        system_ = sqlite3_vfs_find("unix");
        vfs_ = *system_;
        vfs_.zName = "sqlite-ledger";
        vfs_.szOsFile = int(sizeof(File)) + system_->szOsFile;
        vfs_.xOpen = open;
        vfs_.xSleep = [](sqlite3_vfs*, int microseconds) {
            slept_ += microseconds;
            return microseconds;
        };
        slept_ = 0;
        read_ = 0;
        beforeRead_ = {};
        afterUnlock_ = {};
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SqliteLedger()
    {
        sqlite3_vfs_unregister(&vfs_);
        beforeRead_ = {};
        afterUnlock_ = {};
    }
    SqliteLedger(const SqliteLedger&) = delete;
    SqliteLedger& operator=(const SqliteLedger&) = delete;

    std::chrono::microseconds waited() const { return std::chrono::microseconds(slept_.load()); }
    int64_t bytesRead() const { return read_.load(); }

    // Runs before each read of a main database file (its offset given), on the reading thread;
    // reads and unlocks the hook makes itself do not run hooks again.
    void beforeRead(std::function<void(sqlite3_int64 offset)> hook) { beforeRead_ = std::move(hook); }
    // Runs after each lowering of a lock on a main database file, with the new lock level, or
    // kLogLock for a lock of its write-ahead log's index (a read of the log ends with one).
    static constexpr int kLogLock = -1;
    void afterUnlock(std::function<void(int level)> hook) { afterUnlock_ = std::move(hook); }

private:
    // The system's file follows this header in the space SQLite gives for a file.
    struct File {
        sqlite3_file base;
        bool mainDatabase;
        sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static bool isMain(sqlite3_file* file) { return reinterpret_cast<File*>(file)->mainDatabase; }
    // Runs hook unless a hook is running on this thread already.
    template <class Hook, class... Args>
    static void run(const Hook& hook, Args... args)
    {
        static thread_local bool running = false;
        if (!hook || running)
            return;
        running = true;
        hook(args...);
        running = false;
    }
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real(); }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        sqlite3_file* inner = real(file);
        file->pMethods = nullptr;
        inner->pMethods = nullptr;
        reinterpret_cast<File*>(file)->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        const int rc = system_->xOpen(system_, name, inner, flags, outFlags);
        if (inner->pMethods) {
            static const sqlite3_io_methods forwarded = methodsOver(*inner->pMethods);
            file->pMethods = &forwarded;
        }
        return rc;
    }

    // Every call goes to the system's file, through the methods that file has; reads are
    // counted on the way. Which methods a file has beyond the first version, the system says.
    static sqlite3_io_methods methodsOver(const sqlite3_io_methods& system)
    {
        sqlite3_io_methods m = system;
        m.xClose = [](sqlite3_file* f) { return in(f)->xClose(real(f)); };
        m.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
            read_ += amount;
            if (isMain(f))
                run(beforeRead_, offset);
            return in(f)->xRead(real(f), buffer, amount, offset);
        };
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return in(f)->xWrite(real(f), b, n, o); };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return in(f)->xTruncate(real(f), size); };
        m.xSync = [](sqlite3_file* f, int flags) { return in(f)->xSync(real(f), flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return in(f)->xFileSize(real(f), size); };
        m.xLock = [](sqlite3_file* f, int level) { return in(f)->xLock(real(f), level); };
        m.xUnlock = [](sqlite3_file* f, int level) {
            const int rc = in(f)->xUnlock(real(f), level);
            if (isMain(f))
                run(afterUnlock_, level);
            return rc;
        };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) { return in(f)->xCheckReservedLock(real(f), out); };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) { return in(f)->xFileControl(real(f), op, arg); };
        m.xSectorSize = [](sqlite3_file* f) { return in(f)->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return in(f)->xDeviceCharacteristics(real(f)); };
        if (system.iVersion >= 2) {
            m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                return in(f)->xShmMap(real(f), region, size, extend, out);
            };
            m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                const int rc = in(f)->xShmLock(real(f), offset, n, flags);
                if (isMain(f) && (flags & SQLITE_SHM_UNLOCK))
                    run(afterUnlock_, kLogLock);
                return rc;
            };
            m.xShmBarrier = [](sqlite3_file* f) { in(f)->xShmBarrier(real(f)); };
            m.xShmUnmap = [](sqlite3_file* f, int remove) { return in(f)->xShmUnmap(real(f), remove); };
        }
        if (system.iVersion >= 3) {
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return in(f)->xFetch(real(f), o, n, p); };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return in(f)->xUnfetch(real(f), o, p); };
        }
        return m;
    }
    static const sqlite3_io_methods* in(sqlite3_file* file) { return real(file)->pMethods; }

    // Static: a connection still open after the ledger keeps a valid file system.
    static inline sqlite3_vfs vfs_{};
    static inline sqlite3_vfs* system_ = nullptr;
    static inline std::atomic<int64_t> slept_{0};
    static inline std::atomic<int64_t> read_{0};
    static inline std::function<void(sqlite3_int64)> beforeRead_;
    static inline std::function<void(int)> afterUnlock_;
};

} // namespace testsupport
