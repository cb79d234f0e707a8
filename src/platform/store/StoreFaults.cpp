/*
 * Wraps SQLite's default VFS in one that can refuse chosen file operations. Install records the
 * real VFS and registers the layer; Open then gives SQLite a File whose method table leads to the
 * wrappers here. A wrapper that can fail first asks Fails or WriteFails, which consult the shared
 * Plan, and otherwise hands the call to the real file stored behind its header. Set must run
 * before a connection is opened, since a connection keeps the VFS it was opened with. The plan is
 * process-wide, so the affected files draw on the same counters.
 */
#include "platform/store/StoreFaults.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>

namespace Engine {
namespace {

constexpr const char* kLayerName = "quillo-faults";

struct Plan {
    std::mutex mutex;  // guards file (the counters are atomics)
    std::atomic<StoreFault> fault{StoreFault::None};
    std::atomic<long> after{0};
    std::atomic<long> count{-1};
    std::atomic<long> seen{0};      // operations of the fault's kind on affected files
    std::atomic<long> writes{0};
    std::atomic<long> injected{0};
    std::string file;
};
Plan& ThePlan() {
    static Plan p;
    return p;
}

sqlite3_vfs* g_real = nullptr;

// An open file of the layer: its own header, then the real file's state.
struct File {
    // Must stay the first member: Of casts SQLite's sqlite3_file pointer straight to File, which
    // needs both to share an address.
    sqlite3_file base;
    // Decided once in Open; a later Set with another file text does not change files that are
    // already open.
    bool affected;
    // The real file's state starts right behind this header, in the extra bytes Install asks for
    // through szOsFile.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// Whether this operation of kind fails now; counts it either way.
bool Fails(File* f, StoreFault kind) {
    Plan& p = ThePlan();
    if (!f->affected || p.fault.load() != kind) return false;
    // fetch_add returns the number before this operation, so numbering starts at 0. With after = 2
    // and count = 1, operations 0 and 1 pass, 2 fails and 3 passes again.
    const long n = p.seen.fetch_add(1);
    const long after = p.after.load(), count = p.count.load();
    if (n < after || (count >= 0 && n >= after + count)) return false;
    p.injected.fetch_add(1);
    return true;
}

// A write, sync or truncation: counted, and where the plan says so, the last thing done.
bool WriteFails(File* f) {
    if (f->affected) ThePlan().writes.fetch_add(1);
    // SIGKILL cannot be caught, so no destructor or SQLite cleanup runs and the file keeps what
    // earlier writes left. The plan holds one fault kind at a time, so the operation is not
    // numbered twice by the two Fails calls.
    if (Fails(f, StoreFault::Kill)) std::raise(SIGKILL);
    return Fails(f, StoreFault::DiskFull);
}

int Close(sqlite3_file* f) { return Of(f)->real()->pMethods->xClose(Of(f)->real()); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
    if (Fails(Of(f), StoreFault::ReadError)) return SQLITE_IOERR_READ;
    return Of(f)->real()->pMethods->xRead(Of(f)->real(), buf, n, at);
}
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    if (WriteFails(Of(f))) return SQLITE_FULL;
    return Of(f)->real()->pMethods->xWrite(Of(f)->real(), buf, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (WriteFails(Of(f))) return SQLITE_FULL;
    return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (WriteFails(Of(f))) return SQLITE_IOERR_FSYNC;
    return Of(f)->real()->pMethods->xSync(Of(f)->real(), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size); }
int Lock(sqlite3_file* f, int level) {
    // SQLite raises its lock in steps and each request counts: with after = 1 the first is granted
    // and the second refused.
    if (Fails(Of(f), StoreFault::Locked)) return SQLITE_BUSY;
    return Of(f)->real()->pMethods->xLock(Of(f)->real(), level);
}
int Unlock(sqlite3_file* f, int level) { return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg);
}
int SectorSize(sqlite3_file* f) { return Of(f)->real()->pMethods->xSectorSize(Of(f)->real()); }
int DeviceCharacteristics(sqlite3_file* f) {
    return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
}
// Shares the DiskFull numbering with writes, syncs and truncations, so a mapping call uses up one
// of the plan's passes, though Writes() does not include it.
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    // Mapping the WAL index grows its file: on a full disk that is the first thing to fail.
    if (Fails(Of(f), StoreFault::DiskFull)) return SQLITE_IOERR_SHMSIZE;
    return Of(f)->real()->pMethods->xShmMap(Of(f)->real(), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    // Releasing a lock comes through here too; it is neither refused nor counted.
    if ((flags & SQLITE_SHM_LOCK) && Fails(Of(f), StoreFault::Locked)) return SQLITE_BUSY;
    return Of(f)->real()->pMethods->xShmLock(Of(f)->real(), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Of(f)->real()->pMethods->xShmBarrier(Of(f)->real()); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Of(f)->real()->pMethods->xShmUnmap(Of(f)->real(), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    return Of(f)->real()->pMethods->xFetch(Of(f)->real(), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return Of(f)->real()->pMethods->xUnfetch(Of(f)->real(), at, p); }

// Version 3 tells SQLite that the shared-memory and memory-mapping entries are present. The order
// is fixed by SQLite's struct.
const sqlite3_io_methods kMethods = {
    3,        Close,      Read,       Write,    Truncate,   Sync,  FileSize,   Lock,  Unlock,
    CheckReservedLock,    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
    ShmUnmap, Fetch,      Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = Of(f);
    file->base.pMethods = nullptr;
    {
        Plan& p = ThePlan();
        std::lock_guard lock(p.mutex);
        // A temporary file may have no name and is then unaffected. Matching by substring also
        // takes in companions such as "saves.db-wal" and "saves.db-journal".
        file->affected = name && (p.file.empty() || std::strstr(name, p.file.c_str()) != nullptr);
    }
    const int rc = g_real->xOpen(g_real, name, file->real(), flags, outFlags);
    // SQLite closes a file whose methods are set even when the open failed.
    if (file->real()->pMethods) file->base.pMethods = &kMethods;
    return rc;
}

// The calls that are not about an open file pass straight through and are not counted. Each hands
// over g_real instead of the layer, because the real functions expect their own VFS object.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return g_real->xFullPathname(g_real, name, n, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void DlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int Randomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int Sleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError(g_real, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

// SQLite keeps a pointer to this object after registration, so it needs static lifetime.
sqlite3_vfs g_layer{};

void Install() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_initialize();
        // Must come before the registration below: once the layer is the default, this lookup
        // would return the layer itself and each call would recurse. The once_flag keeps a second
        // Set from doing just that.
        g_real = sqlite3_vfs_find(nullptr);
        g_layer.iVersion = 2;
        // SQLite allocates this many bytes per open file: the header plus whatever the real VFS
        // needs.
        g_layer.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
        g_layer.mxPathname = g_real->mxPathname;
        g_layer.zName = kLayerName;
        g_layer.xOpen = Open;
        g_layer.xDelete = Delete;
        g_layer.xAccess = Access;
        g_layer.xFullPathname = FullPathname;
        g_layer.xDlOpen = DlOpen;
        g_layer.xDlError = DlError;
        g_layer.xDlSym = DlSym;
        g_layer.xDlClose = DlClose;
        g_layer.xRandomness = Randomness;
        g_layer.xSleep = Sleep;
        g_layer.xCurrentTime = CurrentTime;
        g_layer.xGetLastError = GetLastError;
        g_layer.xCurrentTimeInt64 = CurrentTimeInt64;
        sqlite3_vfs_register(&g_layer, 1);
    });
}

}  // namespace

namespace StoreFaults {

void Set(StoreFaultPlan plan) {
    Install();
    Plan& p = ThePlan();
    std::lock_guard lock(p.mutex);
    // The fault is switched off first and set last, so an operation on another thread that starts
    // in between passes without using up the new plan's numbers. The lock protects the file text,
    // which Open reads.
    p.fault = StoreFault::None;
    p.after = plan.after;
    p.count = plan.count;
    p.seen = 0;
    p.writes = 0;
    p.injected = 0;
    p.file = std::move(plan.file);
    p.fault = plan.fault;
}

// Leaves the counters and the layer in place, so Injected() can still be read afterwards and
// Writes() goes on counting.
void Clear() { ThePlan().fault = StoreFault::None; }
long Writes() { return ThePlan().writes.load(); }
long Injected() { return ThePlan().injected.load(); }

}  // namespace StoreFaults
}  // namespace Engine
