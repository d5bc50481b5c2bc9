// A page SQLite asks for is served from the run held only while SQLite's own lock on the file
// stands as it stood when the run was read: every lock, unlock, write, truncation or sync, and
// every lock of the write-ahead log's index, drops the run. While SQLite holds its lock no other
// connection that keeps to the locks can change the pages it reads (a writer waits for it, a
// checkpoint leaves pages in use alone), so the run holds just what reading each page then
// would give. Only main database files read in order (forwards or backwards) use runs; any other read goes straight
// to the file system beneath, as does a run that cannot be read whole.
#include "platform/ado/SqliteReadAhead.h"
#include <sqlite3.h>
#include <algorithm>
#include <cstring>
#include <new>

namespace ado {

namespace {

constexpr int kRunBytes = 256 * 1024;

struct File {
    sqlite3_file base;
    sqlite3_file* inner = nullptr; // the file system beneath's, sized by it
    bool mainDatabase = false;
    char* run = nullptr;           // kRunBytes, made at the first run
    sqlite3_int64 runStart = 0;
    int runLength = 0;             // 0: no run held
    sqlite3_int64 nextInOrder = -1; // where a read walking forwards would start
    sqlite3_int64 lastStart = -1;   // where the last read started
};

File* fileOf(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* inner(sqlite3_file* f) { return fileOf(f)->inner; }
const sqlite3_io_methods* methods(sqlite3_file* f) { return inner(f)->pMethods; }
void dropRun(sqlite3_file* f) { fileOf(f)->runLength = 0; }

int readFromRun(File& file, void* buffer, int amount, sqlite3_int64 offset)
{
    std::memcpy(buffer, file.run + (offset - file.runStart), size_t(amount));
    file.nextInOrder = offset + amount;
    file.lastStart = offset;
    return SQLITE_OK;
}

int readPage(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    File& file = *fileOf(f);
    const auto direct = [&] {
        file.nextInOrder = offset + amount;
        file.lastStart = offset;
        return methods(f)->xRead(file.inner, buffer, amount, offset);
    };
    if (!file.mainDatabase || amount <= 0 || amount > kRunBytes / 4)
        return direct();
    if (file.runLength > 0 && offset >= file.runStart && offset + amount <= file.runStart + file.runLength)
        return readFromRun(file, buffer, amount, offset);
    // A read where the last one ended walks the file forwards: read the run that starts here.
    // One that ends where the last one started walks it backwards (a table whose pages were
    // laid out from the end): read the run that ends here.
    const bool forwards = offset == file.nextInOrder;
    const bool backwards = offset + amount == file.lastStart;
    file.lastStart = offset;
    if (!forwards && !backwards)
        return direct();
    sqlite3_int64 size = 0;
    if (methods(f)->xFileSize(file.inner, &size) != SQLITE_OK || offset + amount > size)
        return direct();
    if (!file.run && !(file.run = static_cast<char*>(sqlite3_malloc(kRunBytes))))
        return direct();
    const sqlite3_int64 start = forwards ? offset : std::max<sqlite3_int64>(0, offset + amount - kRunBytes);
    const int length = int(std::min<sqlite3_int64>(size - start, kRunBytes));
    file.runLength = 0;
    if (methods(f)->xRead(file.inner, file.run, length, start) != SQLITE_OK)
        return direct(); // cut short meanwhile, or failing: the page's own read says how
    file.runStart = start;
    file.runLength = length;
    return readFromRun(file, buffer, amount, offset);
}

// Every method but the reads forwards to the file beneath; those that may change what the
// file holds for this connection drop the run first.
template <int Version>
const sqlite3_io_methods* methodsOfVersion()
{
    static const sqlite3_io_methods table = [] {
        sqlite3_io_methods m{};
        m.iVersion = Version;
        m.xClose = [](sqlite3_file* f) {
            File& file = *fileOf(f);
            const int rc = methods(f)->xClose(file.inner);
            sqlite3_free(file.run);
            sqlite3_free(file.inner);
            file.run = nullptr;
            file.inner = nullptr;
            return rc;
        };
        m.xRead = readPage;
        m.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
            dropRun(f);
            return methods(f)->xWrite(inner(f), b, n, o);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            dropRun(f);
            return methods(f)->xTruncate(inner(f), size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            dropRun(f);
            return methods(f)->xSync(inner(f), flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return methods(f)->xFileSize(inner(f), size); };
        m.xLock = [](sqlite3_file* f, int level) {
            dropRun(f);
            return methods(f)->xLock(inner(f), level);
        };
        m.xUnlock = [](sqlite3_file* f, int level) {
            dropRun(f);
            return methods(f)->xUnlock(inner(f), level);
        };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) { return methods(f)->xCheckReservedLock(inner(f), out); };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            dropRun(f);
            return methods(f)->xFileControl(inner(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return methods(f)->xSectorSize(inner(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return methods(f)->xDeviceCharacteristics(inner(f)); };
        if constexpr (Version >= 2) {
            m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                dropRun(f);
                return methods(f)->xShmMap(inner(f), region, size, extend, out);
            };
            m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                dropRun(f);
                return methods(f)->xShmLock(inner(f), offset, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) {
                dropRun(f);
                methods(f)->xShmBarrier(inner(f));
            };
            m.xShmUnmap = [](sqlite3_file* f, int remove) {
                dropRun(f);
                return methods(f)->xShmUnmap(inner(f), remove);
            };
        }
        if constexpr (Version >= 3) {
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return methods(f)->xFetch(inner(f), o, n, p); };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return methods(f)->xUnfetch(inner(f), o, p); };
        }
        return m;
    }();
    return &table;
}

sqlite3_vfs g_readAhead{};

// The file system beneath: the process's default at the moment it is called, so that one put
// in place later (to watch reads, say) stays beneath; the system's own when the default is
// this one, or when the default, wrapping this one, has called back into it.
thread_local int t_inside = 0;

template <class Call>
auto beneath(Call call)
{
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (vfs == &g_readAhead || t_inside > 0)
        vfs = static_cast<sqlite3_vfs*>(g_readAhead.pAppData);
    ++t_inside;
    struct Leave {
        ~Leave() { --t_inside; }
    } leave;
    return call(vfs);
}

int openBeneath(sqlite3_vfs* vfs, File& file, sqlite3_filename name, int flags, int* outFlags);

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    File& file = *new (f) File();
    return beneath([&](sqlite3_vfs* vfs) { return openBeneath(vfs, file, name, flags, outFlags); });
}

int openBeneath(sqlite3_vfs* vfs, File& file, sqlite3_filename name, int flags, int* outFlags)
{
    file.inner = static_cast<sqlite3_file*>(sqlite3_malloc(vfs->szOsFile));
    if (!file.inner)
        return SQLITE_NOMEM;
    std::memset(file.inner, 0, size_t(vfs->szOsFile));
    const int rc = vfs->xOpen(vfs, name, file.inner, flags, outFlags);
    if (!file.inner->pMethods) {
        sqlite3_free(file.inner);
        file.inner = nullptr;
        file.base.pMethods = nullptr;
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    }
    file.mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int version = file.inner->pMethods->iVersion;
    file.base.pMethods = version >= 3 ? methodsOfVersion<3>() : version == 2 ? methodsOfVersion<2>() : methodsOfVersion<1>();
    return rc;
}

} // namespace

const char* readAheadFileSystem()
{
    static const char* const name = [] {
        sqlite3_vfs* system = sqlite3_vfs_find("unix");
        if (!system)
            system = sqlite3_vfs_find(nullptr);
        g_readAhead = *system;
        g_readAhead.pNext = nullptr;
        g_readAhead.zName = "halverngrid-read-ahead";
        g_readAhead.szOsFile = int(sizeof(File));
        g_readAhead.pAppData = system;
        g_readAhead.xOpen = openFile;
        g_readAhead.xDelete = [](sqlite3_vfs*, const char* n, int sync) {
            return beneath([&](sqlite3_vfs* v) { return v->xDelete(v, n, sync); });
        };
        g_readAhead.xAccess = [](sqlite3_vfs*, const char* n, int flags, int* out) {
            return beneath([&](sqlite3_vfs* v) { return v->xAccess(v, n, flags, out); });
        };
        g_readAhead.xFullPathname = [](sqlite3_vfs*, const char* n, int size, char* out) {
            return beneath([&](sqlite3_vfs* v) { return v->xFullPathname(v, n, size, out); });
        };
        g_readAhead.xSleep = [](sqlite3_vfs*, int microseconds) {
            return beneath([&](sqlite3_vfs* v) { return v->xSleep(v, microseconds); });
        };
        sqlite3_vfs_register(&g_readAhead, 0);
        return g_readAhead.zName;
    }();
    return name;
}

} // namespace ado
