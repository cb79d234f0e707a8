#pragma once
// Fault injection beneath the save store, for tests: a thin file-system layer under SQLite
// that passes every call to the real one until told to fail. It makes the faults a player's
// device produces (a full disk, a lock held by another process, a failing read, the
// process killed between two writes) happen on demand, at an exact operation, so the
// store's answers to them can be tested. Nothing is installed until Set is first called.
#include <string>

namespace Engine {

enum class StoreFault {
    None,
    Kill,       // the process is killed with SIGKILL just before a write reaches the file
    DiskFull,   // writes, truncations and growing the shared-memory index fail as on a full disk
    Locked,     // file locks are refused, as when another process holds the store
    ReadError,  // reads fail with an I/O error
};

struct StoreFaultPlan {
    StoreFault fault = StoreFault::None;
    // Operations of the fault's kind that pass before the first one fails (for Kill: the
    // writes, syncs and truncations that complete before the kill).
    long after = 0;
    // How many operations fail after those; -1 for every one until Clear.
    long count = -1;
    // Only files whose path contains this text are affected (and counted); the analytics
    // outbox beside the save file is left alone by default.
    std::string file = "saves.db";
};

namespace StoreFaults {
// Installs the layer as SQLite's default (store connections opened from now on go
// through it) and starts the plan, with its counters at zero.
void Set(StoreFaultPlan plan);
// Back to passing everything through.
void Clear();
// Writes, syncs and truncations of affected files since the last Set.
long Writes();
// Operations failed (or the kill) since the last Set.
long Injected();
}  // namespace StoreFaults

}  // namespace Engine
