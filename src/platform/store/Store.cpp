/*
 * Keeps typed values under text keys in one SQLite table whose rows hold key, kind number and
 * value. Open settles on the file, a fresh file after damage, or a store in memory; the setters
 * then go through Write and the getters through Read, using statements prepared once in Db. Read
 * hands out a value only if its kind matches and Fits accepts it, otherwise the getter falls back.
 * RecoverFromDamage may replace db_ in mid-run, so no statement pointer may be kept across it.
 * Transactions nest by txDepth_, and one failure sets txFailed_, which blocks further changes
 * until the outermost one ends.
 */
#include "platform/store/Store.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <unistd.h>

namespace Engine {
namespace fs = std::filesystem;

// The words end up in the log lines about mismatched kinds. A number outside the enum gives
// "unknown" after the switch.
const char* StoreKindName(StoreKind kind) {
    switch (kind) {
        case StoreKind::Bool: return "bool";
        case StoreKind::Int32: return "int";
        case StoreKind::Float: return "float";
        case StoreKind::Double: return "double";
        case StoreKind::Int64: return "int64";
        case StoreKind::DateTime: return "date-time";
        case StoreKind::String: return "string";
        case StoreKind::JsonText: return "json";
    }
    return "unknown";
}

namespace {
constexpr const char* kMemoryPath = ":memory:";

// Kind numbers come from the file and may be anything, so they are checked before a cast to
// StoreKind. The numbers are stored in every row: renumbering the enum would change what existing
// files mean.
bool ValidKind(int k) { return k >= static_cast<int>(StoreKind::Bool) && k <= static_cast<int>(StoreKind::JsonText); }

bool IsDamage(int code) {
    // The low byte of an extended result code is its primary code. SQLITE_CORRUPT_VTAB, for one,
    // is 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another process holds the file: SQLite's busy handler has already waited for it.
bool IsBusy(int code) {
    // Masked for the same reason: SQLITE_BUSY_SNAPSHOT is 517, and its low byte is 5, SQLITE_BUSY.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// 9999-12-31T23:59:59.9999999, the last moment a date-time can name.
constexpr std::int64_t kMaxDateTimeTicks = 3'155'378'975'999'999'999;

// Opening a store that is only busy or out of space is tried again a little later before
// the run falls back to memory; a damaged file is not.
constexpr int kOpenAttempts = 3;
constexpr int kOpenRetryPauseMs = 100;

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// A file name suffix that sorts by time and is safe on every file system.
std::string TimestampSuffix() {
    // Local time to the second: 5 March 2024, 07:08:09 gives "20240305-070809". Two calls within
    // one second give the same suffix, which is why MoveAside adds a counter.
    const DateTime::Civil c = Clock::SystemLocalNow().ToCivil();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buf;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// The connection and its statements, prepared once: a save is then bind, step, reset.
struct Store::Db {
    // Owned by this struct, as are the statements below. A Db whose opening stopped halfway has
    // null in the slots not yet filled.
    sqlite3* handle = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* list = nullptr;
    // Transactions: BEGIN IMMEDIATE, COMMIT, ROLLBACK; nested ones are savepoints.
    enum Tx { Begin, Commit, Rollback, BeginNested, ReleaseNested, RollbackNested, TxCount };
    sqlite3_stmt* tx[TxCount] = {};

    // Statements go before the connection they belong to. Finalizing null does nothing, so this
    // also cleans up after a TryOpen that failed between two statements. The handle has to be
    // closed even when sqlite3_open_v2 reported an error.
    ~Db() {
        for (sqlite3_stmt* s : {upsert, select, remove, removeAll, list}) sqlite3_finalize(s);
        for (sqlite3_stmt* s : tx) sqlite3_finalize(s);
        if (handle) sqlite3_close_v2(handle);
    }
    // The text belongs to the latest call on the connection, so callers copy it before they close
    // the connection or use it again. The handle is null only when SQLite could not allocate one.
    std::string Error() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }
};

// One value on its way to or from a row. Bool, Int32, Int64 and DateTime ticks travel in integer,
// Float and Double in real, String and JsonText in text; the fields a kind does not use are
// ignored.
struct Store::Value {
    StoreKind kind = StoreKind::Int32;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
};

namespace {
// Clears a statement's bindings on every way out, so keys bound without copying never
// outlive the call that bound them.
struct StatementUse {
    sqlite3_stmt* stmt;
    explicit StatementUse(sqlite3_stmt* s) : stmt(s) { sqlite3_reset(stmt); }
    // The reset also ends the statement's read. A select left standing on a row would keep its
    // read transaction open.
    ~StatementUse() { sqlite3_reset(stmt); sqlite3_clear_bindings(stmt); }
};

// SQLITE_STATIC makes SQLite keep the pointer instead of copying the key, so a StatementUse must
// already guard stmt and the key must outlive it. The length is passed because a string_view need
// not end in a zero byte.
int BindKey(sqlite3_stmt* stmt, std::string_view key) {
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// db is null exactly when the attempt failed; code and error then say why.
struct OpenAttempt {
    std::unique_ptr<Store::Db> db;
    int code = SQLITE_OK;
    std::string error;
};
}  // namespace

namespace {
// error is written only on failure. The message is allocated by SQLite and must go back through
// sqlite3_free, which accepts null.
int ExecCheck(sqlite3* h, const char* sql, std::string& error) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(h, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc;
}

// Runs a pragma whose single text answer must be expected ("wal", "ok").
// A different answer is reported as mismatchCode.
int PragmaExpect(sqlite3* h, const char* sql, const char* expected, std::string& error, int mismatchCode) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(h, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) { error = sqlite3_errmsg(h); return rc; }
    // Only the first row is read. A refused journal_mode=WAL is not an error to SQLite: it answers
    // with the mode still in force, such as "delete", so the text has to be compared. quick_check
    // likewise reports a broken file as a row that is not "ok".
    rc = sqlite3_step(stmt);
    std::string answer;
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        answer = t ? reinterpret_cast<const char*>(t) : "";
        rc = SQLITE_OK;
    } else {
        error = sqlite3_errmsg(h);
        rc = rc == SQLITE_DONE ? SQLITE_CORRUPT : sqlite3_extended_errcode(h);
    }
    sqlite3_finalize(stmt);
    if (rc == SQLITE_OK && answer != expected) {
        error = std::string(sql) + " answered " + Quoted(answer);
        rc = mismatchCode;
    }
    return rc;
}
}  // namespace

namespace {
// Opens a connection and makes it ready for use: file settings and check, then the table, then the
// sync level, then the statements, which can only be prepared once the table exists. A memory
// store skips the steps that concern a file. It never moves or deletes a file; deciding what a
// failure means is left to the caller.
OpenAttempt TryOpen(const std::string& path, bool memory, StoreSync sync = StoreSync::Normal) {
    OpenAttempt a;
    a.db = std::make_unique<Store::Db>();
    sqlite3*& h = a.db->handle;
    std::error_code ignored;
    // Asked before the open, because the open itself may create the file.
    const bool created = !memory && !std::filesystem::exists(path, ignored);
    int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The error arrives as its own string, made before the reset closes the connection it came
    // from.
    auto fail = [&](int code, std::string error) {
        a.code = code;
        a.error = std::move(error);
        a.db.reset();
        return std::move(a);
    };
    if (rc != SQLITE_OK) return fail(rc, a.db->Error());
    // From here on result codes may carry detail above the low byte, which IsDamage and IsBusy
    // mask off.
    sqlite3_extended_result_codes(h, 1);
    // A call that meets another connection's lock may wait up to 2000 ms, that is 2 s, before it
    // gives SQLITE_BUSY. Open counts on this wait and does not retry a busy file.
    sqlite3_busy_timeout(h, 2000);
    // SQLite quietly opens a file it may not write read-only; every save would then fail.
    if (!memory && sqlite3_db_readonly(h, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    std::string error;
    // WAL keeps each commit an append plus a small header write. NORMAL syncs only at
    // checkpoints: a commit is in the file as soon as write() returns, which is all a killed
    // process needs; only an operating-system crash or power cut could lose the last saves.
    if (!memory) {
        // A file made just now holds nothing yet: making it (the switch to WAL and the
        // table) need not wait for the disk. Were it cut short, the next open would find it
        // damaged and start afresh, losing nothing.
        if (created && (rc = ExecCheck(h, "PRAGMA synchronous=OFF", error)) != SQLITE_OK) return fail(rc, error);
        // A file system without WAL support is no sign of a damaged file.
        if ((rc = PragmaExpect(h, "PRAGMA journal_mode=WAL", "wal", error, SQLITE_CANTOPEN)) != SQLITE_OK)
            return fail(rc, error);
        // The store is small, so a full structural check at open costs little and finds a
        // truncated or scribbled file before the game reads half a save from it.
        if ((rc = PragmaExpect(h, "PRAGMA quick_check", "ok", error, SQLITE_CORRUPT)) != SQLITE_OK) return fail(rc, error);
    }
    // The value column has no declared type, so SQLite keeps each value in the type it was bound
    // with; the type check in Fits depends on that. IF NOT EXISTS accepts an existing kv table
    // whatever its columns are, and a wrong shape only shows when the statements are prepared.
    if ((rc = ExecCheck(h,
                        "CREATE TABLE IF NOT EXISTS kv ("
                        " key TEXT PRIMARY KEY NOT NULL,"
                        " kind INTEGER NOT NULL,"
                        " value) WITHOUT ROWID",
                        error)) != SQLITE_OK)
        return fail(rc, error);
    // Set after the table is made, as it also ends the synchronous=OFF used for a new file.
    // Skipping it would leave the whole first run without syncing.
    if (!memory) {
        // In WAL mode FULL also syncs the log at each commit, so a save costs a disk wait but
        // survives a power cut.
        const char* syncPragma = sync == StoreSync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL";
        if ((rc = ExecCheck(h, syncPragma, error)) != SQLITE_OK) return fail(rc, error);
    }

    // Each statement is written straight into its Db slot, so if a later one fails the destructor
    // finalizes the earlier ones. All savepoints may share the name "nested", because SQLite
    // applies RELEASE and ROLLBACK TO to the most recent one of that name.
    struct { sqlite3_stmt** slot; const char* sql; } statements[] = {
        {&a.db->upsert,
         "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&a.db->select, "SELECT kind, value FROM kv WHERE key = ?1"},
        {&a.db->remove, "DELETE FROM kv WHERE key = ?1"},
        {&a.db->removeAll, "DELETE FROM kv"},
        {&a.db->list, "SELECT key, kind, value FROM kv ORDER BY key"},
        {&a.db->tx[Store::Db::Begin], "BEGIN IMMEDIATE"},
        {&a.db->tx[Store::Db::Commit], "COMMIT"},
        {&a.db->tx[Store::Db::Rollback], "ROLLBACK"},
        {&a.db->tx[Store::Db::BeginNested], "SAVEPOINT nested"},
        {&a.db->tx[Store::Db::ReleaseNested], "RELEASE nested"},
        {&a.db->tx[Store::Db::RollbackNested], "ROLLBACK TO nested"},
    };
    // If kv lacks the kind column, for example, preparing the upsert gives SQLITE_ERROR. That is
    // turned into SQLITE_CORRUPT so IsDamage accepts it and Open moves the file aside.
    for (auto& s : statements) {
        // A table of the same name but another shape fails here: treated as damage.
        if ((rc = sqlite3_prepare_v3(h, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr)) != SQLITE_OK)
            return fail(rc == SQLITE_ERROR ? SQLITE_CORRUPT : rc, a.db->Error());
    }
    return a;
}

// Renames path (and its WAL side files, which belong with it) to a free name ending in a
// timestamp. Returns the new name, or empty when the rename failed.
std::string MoveAside(const fs::path& path, std::string& error) {
    const std::string base = path.string() + ".damaged-" + TimestampSuffix();
    std::string target = base;
    std::error_code ec;
    // The names tried are base, base-2, base-3 and so on. symlink_status looks at the link itself,
    // so a dangling link counts as taken too.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) { error = ec.message(); return {}; }
    // SQLite finds the side files by the main file's name, so they get the new name plus the same
    // ending and still belong to the moved file. A "-wal" left at the old name would lie beside
    // the fresh store.
    for (const char* side : {"-wal", "-shm"}) {
        const fs::path from = path.string() + side;
        if (fs::exists(fs::symlink_status(from, ec))) fs::rename(from, target + side, ec);
    }
    return target;
}

// A path as a SQLite file URI: the characters a URI gives a meaning are escaped.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        // "/data/50%#1" with "mode=ro" becomes "file:/data/50%25%231?mode=ro". The percent sign
        // itself must be escaped, or a real name containing "%23" would be decoded to "#".
        if (c == '%' || c == '?' || c == '#') {
            // Room for the percent sign, two hex digits and the closing zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

// When the file cannot be written, the player should still see their progress: copy what
// is readable into memory and carry on there. loaded says whether the copy succeeded.
std::unique_ptr<Store::Db> CopyIntoMemory(const std::string& path, bool& loaded) {
    loaded = false;
    OpenAttempt mem = TryOpen(kMemoryPath, true);
    // Null means that not even a memory store could be made. Otherwise the caller gets a usable
    // store, which is empty when loaded is false.
    if (!mem.db) return nullptr;
    // Read-only first, which sees the WAL; a file locked by another process can still be
    // read as it lies on the disk.
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        sqlite3* src = nullptr;
        // The second mode, immutable=1, tells SQLite to take no locks, which lets it read a file
        // that another process has locked.
        if (sqlite3_open_v2(FileUri(path, mode).c_str(), &src, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_stmt* read = nullptr;
            bool ok = sqlite3_prepare_v2(src, "SELECT key, kind, value FROM kv", -1, &read, nullptr) == SQLITE_OK;
            int rc = SQLITE_DONE;
            // rc starts as SQLITE_DONE and ok is false if the prepare failed, so the test after
            // the loop accepts only a read that went through to the last row.
            while (ok && (rc = sqlite3_step(read)) == SQLITE_ROW) {
                sqlite3_stmt* up = mem.db->upsert;
                sqlite3_reset(up);
                // bind_value carries the stored type along with the value, so Fits judges the copy
                // as it would the file. Columns count from 0 and parameters from 1.
                for (int i = 0; i < 3; ++i) sqlite3_bind_value(up, i + 1, sqlite3_column_value(read, i));
                sqlite3_step(up);
                sqlite3_reset(up);
                sqlite3_clear_bindings(up);
            }
            sqlite3_finalize(read);
            sqlite3_close_v2(src);
            if (ok && rc == SQLITE_DONE) {
                loaded = true;
                return std::move(mem.db);
            }
            // Drops the rows of a copy that broke off, so the next mode starts empty and half a
            // save is not passed off as a whole one.
            sqlite3_exec(mem.db->handle, "DELETE FROM kv", nullptr, nullptr, nullptr);
        } else {
            // A failed open can still leave a handle that must be closed.
            sqlite3_close_v2(src);
        }
    }
    return std::move(mem.db);
}
}  // namespace

// ---------------------------------------------------------------------------------------
Store::Store(std::unique_ptr<Db> db, std::string path, StoreSync sync)
    : db_(std::move(db)), path_(std::move(path)), sync_(sync) {}
// Defined here, where Db is a complete type, because the unique_ptr must be able to delete it.
Store::~Store() = default;

std::string Store::DefaultFolder() {
    // A relative XDG_DATA_HOME is ignored, as the folder would otherwise change with the working
    // directory. With only HOME=/home/u set, the result is /home/u/.local/share/quillo; with
    // neither, a folder below the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "quillo").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "quillo").string();
    return (fs::current_path() / "quillo-data").string();
}

// Returns null on failure, unlike Open, whose result holds a Store on every path.
std::unique_ptr<Store> Store::OpenInMemory() {
    OpenAttempt a = TryOpen(kMemoryPath, true);
    if (!a.db) {
        Log::System(LogLevel::Error, "Save store: cannot open an in-memory store: " + a.error);
        return nullptr;
    }
    return std::unique_ptr<Store>(new Store(std::move(a.db), kMemoryPath, StoreSync::Normal));
}

StoreOpenResult Store::Open(const std::string& requestedFolder, StoreSync sync, std::string_view fileName) {
    StoreOpenResult result;
    const fs::path folder = requestedFolder.empty() ? fs::path(DefaultFolder()) : fs::path(requestedFolder);
    const fs::path path = folder / fs::path(std::string(fileName));
    std::error_code ec;

    // One log line says what happened; the file, if any, is never touched.
    auto goVolatile = [&](bool copy, const std::string& why) {
        // The return below moves result out, so a caller of this lambda must return at once and
        // not touch result again.
        result.status = StoreOpenStatus::Volatile;
        result.message = why;
        std::unique_ptr<Db> db = copy ? CopyIntoMemory(path.string(), result.valuesLoaded) : nullptr;
        // Reached without a copy, or when the copy could not get a memory store. If this fails as
        // well, the Store is built with a null db_, which is why its methods test db_ before using
        // it.
        if (!db) db = TryOpen(kMemoryPath, true).db;
        result.store.reset(new Store(std::move(db), kMemoryPath, sync));
        std::string consequence = "saves of this run are kept in memory only";
        if (copy)
            consequence = result.valuesLoaded
                              ? "its values were loaded, saves of this run are kept in memory only and the file is left as it is"
                              : "its values cannot be read either; saves of this run are kept in memory only and the file is left as it is";
        Log::System(LogLevel::Error, "Save store " + Quoted(path.string()) + ": " + why + "; " + consequence);
        return std::move(result);
    };

    fs::create_directories(folder, ec);
    // Judged by what stands there afterwards: an existing folder passes like a new one, while a
    // plain file of that name does not.
    if (!fs::is_directory(folder, ec)) return goVolatile(false, "cannot create the data folder " + Quoted(folder.string()));

    // Looked up before TryOpen, which creates a missing file; afterwards Created could not be told
    // from Opened.
    const auto status = fs::symlink_status(path, ec);
    const bool existed = fs::exists(status);

    std::string problem;
    if (existed && fs::is_directory(status)) {
        problem = "is a directory, not a store file";
    } else {
        OpenAttempt a;
        // At most three tries, with a pause that grows with the attempt: 100 ms after the first
        // and 200 ms after the second, 300 ms in all. Damage and a busy file leave the loop at
        // once.
        for (int attempt = 1;; ++attempt) {
            a = TryOpen(path.string(), false, sync);
            if (a.db) {
                result.status = existed ? StoreOpenStatus::Opened : StoreOpenStatus::Created;
                result.store.reset(new Store(std::move(a.db), path.string(), sync));
                return result;
            }
            // A busy file has had its wait in the busy handler already.
            if (IsDamage(a.code) || IsBusy(a.code) || attempt == kOpenAttempts) break;
            ::usleep(kOpenRetryPauseMs * 1000 * attempt);
        }
        // Only a file that really is damaged is moved aside. A busy or full disk, an I/O
        // error or a read-only file says nothing about the file: it keeps the progress the
        // next launch will find, so this run works on a copy in memory.
        if (!IsDamage(a.code)) {
            // This only chooses the wording. What decides about copying is whether a file existed.
            const bool folderWritable = ::access(folder.c_str(), W_OK) == 0;
            const std::string why = folderWritable ? "cannot be opened for saving (" + a.error + ")"
                                                   : "the data folder is not writable (" + a.error + ")";
            return goVolatile(existed, why);
        }
        problem = "is damaged (" + a.error + ")";
    }

    std::string moveError;
    // Damaged files and directories in the file's place both come here. An empty name means the
    // rename failed and the thing still blocks the path, so no fresh store can be made there.
    result.movedAsidePath = MoveAside(path, moveError);
    if (result.movedAsidePath.empty())
        return goVolatile(false, "file " + problem + " and could not be moved aside (" + moveError + ")");

    // The path is free now, so this makes a new, empty file. Its failure leaves the moved file
    // where it is and the run in memory.
    OpenAttempt fresh = TryOpen(path.string(), false, sync);
    if (!fresh.db) return goVolatile(false, "a fresh store file cannot be made (" + fresh.error + ")");
    result.status = StoreOpenStatus::Recovered;
    result.message = "file " + problem;
    result.store.reset(new Store(std::move(fresh.db), path.string(), sync));
    Log::System(LogLevel::Error, "Save store file " + Quoted(path.string()) + " " + problem + "; moved it to " +
                                     Quoted(result.movedAsidePath) + " and started a fresh store");
    return result;
}

bool Store::RecoverFromDamage(int code, std::string_view during) {
    // Returns false when nothing was changed, and true when db_ was replaced, by a fresh file or
    // by memory. After true the caller may try again, but only with statements fetched anew from
    // db_. Callers must have left their StatementUse scope first, since its destructor would touch
    // a finalized statement.
    if (!IsDamage(code) || !persistent()) return false;
    const std::string error = db_->Error();
    db_.reset();  // the file must be closed before it is renamed
    // A transaction in progress went with the connection: the rest of it is skipped.
    if (txDepth_ > 0) txFailed_ = true;
    std::string moveError;
    const std::string aside = MoveAside(path_, moveError);
    // An empty OpenAttempt has no db, so a failed move and a failed open take the same branch
    // below.
    OpenAttempt fresh = aside.empty() ? OpenAttempt{} : TryOpen(path_, false, sync_);
    if (!fresh.db) {
        Log::System(LogLevel::Error, "Save store file " + Quoted(path_) + " was damaged while " + std::string(during) +
                                         " (" + error + ") and could not be replaced; keeping saves in memory only");
        // Changing path_ along with db_ makes later log lines name the memory store instead of the
        // file that was given up.
        db_ = TryOpen(kMemoryPath, true).db;
        path_ = kMemoryPath;
        return true;
    }
    db_ = std::move(fresh.db);
    Log::System(LogLevel::Error, "Save store file " + Quoted(path_) + " was damaged while " + std::string(during) +
                                     " (" + error + "); moved it to " + Quoted(aside) + " and started a fresh store");
    return true;
}

// ---------------------------------------------------------------------------------------
bool Store::Write(std::string_view key, const Value& value) {
    // Part of a transaction already failed: storing the rest would break it in two.
    if (txDepth_ > 0 && txFailed_) return false;
    // The second round runs only after the first found damage outside a transaction and recovery
    // replaced the connection. The statement is fetched inside the loop because the old one died
    // with the old connection.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!db_) return false;
        sqlite3_stmt* stmt = db_->upsert;
        int rc;
        {
            // The block ends this guard before RecoverFromDamage can close the connection. Key and
            // text are bound without copying, and both outlive the block.
            StatementUse use(stmt);
            BindKey(stmt, key);
            sqlite3_bind_int(stmt, 2, static_cast<int>(value.kind));
            switch (value.kind) {
                case StoreKind::Float:
                case StoreKind::Double: sqlite3_bind_double(stmt, 3, value.real); break;
                case StoreKind::String:
                case StoreKind::JsonText:
                    sqlite3_bind_text(stmt, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_STATIC);
                    break;
                default: sqlite3_bind_int64(stmt, 3, value.integer); break;
            }
            rc = sqlite3_step(stmt);
            if (rc != SQLITE_DONE) rc = sqlite3_extended_errcode(db_->handle);
        }
        if (rc == SQLITE_DONE) {
            // A good save makes the key trustworthy again, so a later problem with it is worth a
            // new warning.
            if (auto it = warnedKeys_.find(key); it != warnedKeys_.end()) warnedKeys_.erase(it);
            return true;
        }
        // Copied now, because recovery closes the connection that holds the message.
        const std::string error = db_->Error();
        if (attempt == 0 && txDepth_ == 0 && RecoverFromDamage(rc, "saving " + Quoted(key))) continue;
        // No retry inside a transaction: its earlier saves were lost with the connection, and
        // storing this one alone would leave half of it. Recovery still runs, so that saves after
        // the transaction have a working store.
        if (txDepth_ > 0) {
            txFailed_ = true;
            RecoverFromDamage(rc, "saving " + Quoted(key));
        }
        Log::System(LogLevel::Error, "Save store " + Quoted(path_) + ": could not save " + Quoted(key) + ": " + error);
        return false;
    }
    return false;
}

std::optional<Store::Value> Store::Read(std::string_view key, StoreKind wanted) {
    // Every way of not having a usable value ends in nullopt, which the getters turn into the
    // fallback: no store, no row, a failed read, another kind, or a value Fits refuses.
    if (!db_) return std::nullopt;
    int failure = SQLITE_OK;
    int kind = 0;
    int storedType = SQLITE_NULL;
    Value v;
    {
        sqlite3_stmt* stmt = db_->select;
        StatementUse use(stmt);
        BindKey(stmt, key);
        const int rc = sqlite3_step(stmt);
        // A missing key is an ordinary case and is not logged.
        if (rc == SQLITE_DONE) return std::nullopt;
        if (rc != SQLITE_ROW) {
            failure = sqlite3_extended_errcode(db_->handle);
            Log::System(LogLevel::Error, "Save store " + Quoted(path_) + ": could not read " + Quoted(key) + ": " + db_->Error());
        } else {
            kind = sqlite3_column_int(stmt, 0);
            // Asked before the value is fetched, because SQLite leaves the type undefined once a
            // column call has converted the value.
            storedType = sqlite3_column_type(stmt, 1);
            v.kind = wanted;
            // Decoded as the wanted kind before the kind is compared. SQLite converts instead of
            // failing, and a value fetched the wrong way is dropped by the checks below.
            switch (wanted) {
                case StoreKind::Float:
                case StoreKind::Double: v.real = sqlite3_column_double(stmt, 1); break;
                case StoreKind::String:
                case StoreKind::JsonText: {
                    const auto* t = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
                    // The explicit length keeps zero bytes inside a text. SQLite gives a null
                    // pointer for an empty blob, hence the "".
                    v.text.assign(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)));
                    break;
                }
                default: v.integer = sqlite3_column_int64(stmt, 1); break;
            }
        }
    }
    if (failure != SQLITE_OK) {
        // Outside the statement's scope: recovery closes the connection that owns it.
        RecoverFromDamage(failure, "reading " + Quoted(key));
        return std::nullopt;
    }
    // Kinds are not converted into each other. After SetInt32("coins", 5), GetInt64("coins", 0)
    // gives 0 and a warning, even though 5 would fit.
    if (kind != static_cast<int>(wanted)) {
        if (!warnedKeys_.contains(key)) {
            warnedKeys_.emplace(key);
            const std::string held = ValidKind(kind) ? StoreKindName(static_cast<StoreKind>(kind)) : "an unknown kind";
            Log::System(LogLevel::Warning, "Save store: " + Quoted(key) + " holds " + held + ", read as " +
                                               StoreKindName(wanted) + "; using the default");
        }
        return std::nullopt;
    }
    if (!Fits(key, v, storedType)) return std::nullopt;
    return v;
}

void Store::ReportOnce(std::string_view key, const std::string& text) {
    // Shared with the warnings in Read and GetJson, so a key read every frame logs one line,
    // whatever is wrong with it. A successful save, or a delete, lets it warn again.
    if (warnedKeys_.contains(key)) return;
    warnedKeys_.emplace(key);
    Log::System(LogLevel::Warning, "Save store: " + Quoted(key) + " " + text + "; using the default");
}

bool Store::Fits(std::string_view key, const Value& v, int storedType) {
    // Runs after the kind number has matched, and checks that the value beside it really has that
    // type and range.
    const char* kindName = StoreKindName(v.kind);
    switch (v.kind) {
        case StoreKind::Bool:
        case StoreKind::Int32:
        case StoreKind::Int64:
        case StoreKind::DateTime:
            // Without this test a text in the value column would read as 0 or as its leading
            // digits, and pass for a real number.
            if (storedType != SQLITE_INTEGER) {
                ReportOnce(key, std::string("is marked ") + kindName + " but holds no whole number");
                return false;
            }
            // The getter narrows to 32 bits: 4294967297 would come out as 1 if it were let
            // through.
            if (v.kind == StoreKind::Int32 &&
                (v.integer < std::numeric_limits<std::int32_t>::min() || v.integer > std::numeric_limits<std::int32_t>::max())) {
                ReportOnce(key, "holds " + std::to_string(v.integer) + ", beyond the range of an int");
                return false;
            }
            if (v.kind == StoreKind::DateTime && (v.integer < DateTime::MinValue().ticks || v.integer > kMaxDateTimeTicks)) {
                ReportOnce(key, "holds " + std::to_string(v.integer) + " ticks, not a date between the years 1 and 9999");
                return false;
            }
            return true;
        case StoreKind::Float:
        case StoreKind::Double: {
            // A whole number is accepted as well, since it converts to a double.
            if (storedType != SQLITE_FLOAT && storedType != SQLITE_INTEGER) {
                ReportOnce(key, std::string("is marked ") + kindName + " but holds no number");
                return false;
            }
            const double limit = v.kind == StoreKind::Float ? std::numeric_limits<float>::max() : std::numeric_limits<double>::max();
            // Written as a negated <= so that NaN, for which every comparison is false, is refused
            // along with infinity. 1e39 passes as a Double but not as a Float, whose limit is
            // about 3.4e38.
            if (!(std::fabs(v.real) <= limit)) {
                char buf[40];
                std::snprintf(buf, sizeof buf, "%g", v.real);
                ReportOnce(key, std::string("holds ") + buf + ", beyond the range of a " + kindName);
                return false;
            }
            return true;
        }
        case StoreKind::String:
        case StoreKind::JsonText:
            if (storedType != SQLITE_TEXT && storedType != SQLITE_BLOB) {
                ReportOnce(key, std::string("is marked ") + kindName + " but holds no text");
                return false;
            }
            return true;
    }
    return false;
}

// Each setter fills only the field that Write binds for its kind; a bool is stored as 1 or 0.
bool Store::SetBool(std::string_view key, bool value) { return Write(key, {StoreKind::Bool, value ? 1 : 0, 0, {}}); }
bool Store::SetInt32(std::string_view key, std::int32_t value) { return Write(key, {StoreKind::Int32, value, 0, {}}); }
// Widening a float to a double is exact, so GetFloat returns the very value that was saved.
bool Store::SetFloat(std::string_view key, float value) { return Write(key, {StoreKind::Float, 0, value, {}}); }
bool Store::SetDouble(std::string_view key, double value) { return Write(key, {StoreKind::Double, 0, value, {}}); }
bool Store::SetInt64(std::string_view key, std::int64_t value) { return Write(key, {StoreKind::Int64, value, 0, {}}); }
bool Store::SetDateTime(std::string_view key, DateTime value) { return Write(key, {StoreKind::DateTime, value.ticks, 0, {}}); }
bool Store::SetString(std::string_view key, std::string_view value) {
    return Write(key, {StoreKind::String, 0, 0, std::string(value)});
}
bool Store::SetJson(std::string_view key, const nlohmann::json& value) {
    // Replace rather than throw on text that is not UTF-8: a save must never take the frame down.
    return Write(key, {StoreKind::JsonText, 0, 0, value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
}

bool Store::GetBool(std::string_view key, bool fallback) {
    auto v = Read(key, StoreKind::Bool);
    // Any number but 0 counts as true.
    return v ? v->integer != 0 : fallback;
}
std::int32_t Store::GetInt32(std::string_view key, std::int32_t fallback) {
    auto v = Read(key, StoreKind::Int32);
    // The cast loses nothing, as Fits has already refused what lies outside 32 bits.
    return v ? static_cast<std::int32_t>(v->integer) : fallback;
}
float Store::GetFloat(std::string_view key, float fallback) {
    auto v = Read(key, StoreKind::Float);
    return v ? static_cast<float>(v->real) : fallback;
}
double Store::GetDouble(std::string_view key, double fallback) {
    auto v = Read(key, StoreKind::Double);
    return v ? v->real : fallback;
}
std::int64_t Store::GetInt64(std::string_view key, std::int64_t fallback) {
    auto v = Read(key, StoreKind::Int64);
    return v ? v->integer : fallback;
}
DateTime Store::GetDateTime(std::string_view key, DateTime fallback) {
    auto v = Read(key, StoreKind::DateTime);
    return v ? DateTime{v->integer} : fallback;
}
std::string Store::GetString(std::string_view key, std::string_view fallback) {
    auto v = Read(key, StoreKind::String);
    return v ? std::move(v->text) : std::string(fallback);
}
std::optional<nlohmann::json> Store::GetJson(std::string_view key) {
    auto v = Read(key, StoreKind::JsonText);
    if (!v) return std::nullopt;
    // The last argument turns exceptions off; bad text gives a discarded value instead, which is
    // tested next.
    nlohmann::json parsed = nlohmann::json::parse(v->text, nullptr, false);
    if (parsed.is_discarded()) {
        if (!warnedKeys_.contains(key)) {
            warnedKeys_.emplace(key);
            Log::System(LogLevel::Warning, "Save store: " + Quoted(key) + " holds damaged JSON; using the default");
        }
        return std::nullopt;
    }
    return parsed;
}

// Unlike Read, this logs nothing. A kind number outside the enum gives nullopt just like a missing
// key, so Exists is the one to ask whether a row is there.
std::optional<StoreKind> Store::KindOf(std::string_view key) {
    if (!db_) return std::nullopt;
    sqlite3_stmt* stmt = db_->select;
    StatementUse use(stmt);
    BindKey(stmt, key);
    if (sqlite3_step(stmt) != SQLITE_ROW) return std::nullopt;
    const int kind = sqlite3_column_int(stmt, 0);
    return ValidKind(kind) ? std::optional(static_cast<StoreKind>(kind)) : std::nullopt;
}

// True for any row with this key, even one whose value the getters would refuse.
bool Store::Exists(std::string_view key) {
    if (!db_) return false;
    sqlite3_stmt* stmt = db_->select;
    StatementUse use(stmt);
    BindKey(stmt, key);
    return sqlite3_step(stmt) == SQLITE_ROW;
}

bool Store::Delete(std::string_view key) {
    // Refused once the transaction has failed, for the same reason as in Write.
    if (!db_ || (txDepth_ > 0 && txFailed_)) return false;
    int rc;
    {
        StatementUse use(db_->remove);
        BindKey(db_->remove, key);
        rc = sqlite3_step(db_->remove);
    }
    if (auto it = warnedKeys_.find(key); it != warnedKeys_.end()) warnedKeys_.erase(it);
    // Deleting a key that does not exist also ends in SQLITE_DONE and counts as success.
    if (rc == SQLITE_DONE) return true;
    if (txDepth_ > 0) txFailed_ = true;
    Log::System(LogLevel::Error, "Save store " + Quoted(path_) + ": could not delete " + Quoted(key) + ": " + db_->Error());
    return false;
}

bool Store::DeleteAll() {
    if (!db_ || (txDepth_ > 0 && txFailed_)) return false;
    int rc;
    {
        StatementUse use(db_->removeAll);
        rc = sqlite3_step(db_->removeAll);
    }
    warnedKeys_.clear();
    if (rc == SQLITE_DONE) return true;
    // The guard's scope has ended by now, so recovery may close the connection. Inside a
    // transaction even a successful recovery answers false, because the rest of that transaction
    // is lost.
    const int code = sqlite3_extended_errcode(db_->handle);
    // A damaged file is replaced by a fresh one, which is what was asked for.
    if (RecoverFromDamage(code, "deleting every key")) return txDepth_ == 0;
    if (txDepth_ > 0) txFailed_ = true;
    Log::System(LogLevel::Error, "Save store " + Quoted(path_) + ": could not delete every key: " + db_->Error());
    return false;
}

// ---------------------------------------------------------------------------------------
bool Store::RunTx(int which, const char* what) {
    // Runs one of the prepared transaction statements. These have no parameters, so plain resets
    // before and after are enough. It only logs and reports a failure; setting txFailed_ is up to
    // the callers.
    if (!db_) return false;
    sqlite3_stmt* stmt = db_->tx[which];
    sqlite3_reset(stmt);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) return true;
    Log::System(LogLevel::Error, "Save store " + Quoted(path_) + ": could not " + what + ": " + db_->Error());
    return false;
}

void Store::BeginTransaction() {
    // The depth goes up even when the statement fails, so each begin needs its commit or rollback
    // in any case. The test sees the old depth: 0 means this is the outermost one.
    if (txDepth_++ > 0) {
        if (!txFailed_ && !RunTx(Db::BeginNested, "begin a nested transaction")) txFailed_ = true;
        return;
    }
    // Also wipes the mark of an earlier transaction. IMMEDIATE takes the write lock here, so a
    // lock held by another process shows now and not at the first save.
    txFailed_ = !RunTx(Db::Begin, "begin a transaction");
}

bool Store::CommitTransaction() {
    if (txDepth_ == 0) return false;
    // Going from depth 2 to 1 only releases a savepoint. True then means nothing has failed so
    // far; the saves are kept only if the outermost commit, from 1 to 0, succeeds.
    if (--txDepth_ > 0) {
        if (!txFailed_ && !RunTx(Db::ReleaseNested, "close a nested transaction")) txFailed_ = true;
        return !txFailed_;
    }
    // After a failure COMMIT is not even tried. The rollback that follows asks SQLite whether a
    // transaction is still open, because a connection replaced by recovery has none and ROLLBACK
    // would be an error.
    bool ok = !txFailed_ && RunTx(Db::Commit, "commit a transaction");
    // A failed save or commit leaves nothing of the transaction behind.
    if (!ok && db_ && !sqlite3_get_autocommit(db_->handle)) RunTx(Db::Rollback, "roll back a transaction");
    // Only for a failure before the commit; a COMMIT that fails has been logged by RunTx.
    if (txFailed_)
        Log::System(LogLevel::Error, "Save store " + Quoted(path_) +
                                         ": a save of a transaction failed, so none of its saves was stored");
    txFailed_ = false;
    return ok;
}

void Store::RollbackTransaction() {
    if (txDepth_ == 0) return;
    // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack, so it must be
    // released as well, or the next "nested" of the outer level would mean this one. If the
    // transaction has already failed, nothing is undone here, since the outermost end drops it
    // all.
    if (--txDepth_ > 0) {
        // Undo this part only; the outer transaction goes on.
        if (!txFailed_ && !(RunTx(Db::RollbackNested, "roll back a nested transaction") &&
                            RunTx(Db::ReleaseNested, "close a nested transaction")))
            txFailed_ = true;
        return;
    }
    if (db_ && !sqlite3_get_autocommit(db_->handle)) RunTx(Db::Rollback, "roll back a transaction");
    // Cleared only at the outermost level; a nested rollback does not make a failed transaction
    // good again.
    txFailed_ = false;
}

// The count of exceptions in flight is noted at the start so the destructor can tell a new one
// from one that was already unwinding. The store must outlive this object.
StoreTransaction::StoreTransaction(Store& store) : store_(&store), exceptions_(std::uncaught_exceptions()) {
    store.BeginTransaction();
}

StoreTransaction::~StoreTransaction() {
    if (!store_) return;
    // More exceptions than at the start means the scope is being left by a throw. Comparing
    // counts, not testing for any exception, lets a transaction begun in a destructor during
    // unwinding still commit. The destructor drops the result of Commit, so a caller who needs it
    // must call Commit itself.
    if (std::uncaught_exceptions() > exceptions_) Rollback();
    else Commit();
}

bool StoreTransaction::Commit() {
    if (!store_) return false;
    // store_ is emptied first, so a second Commit, a Rollback or the destructor does nothing and
    // the depth goes down once for each begin.
    Store* s = std::exchange(store_, nullptr);
    return s->CommitTransaction();
}

void StoreTransaction::Rollback() {
    if (!store_) return;
    std::exchange(store_, nullptr)->RollbackTransaction();
}

// ---------------------------------------------------------------------------------------
nlohmann::json Store::Snapshot() {
    // Builds one JSON object of key and value for the whole store; without a connection it stays
    // empty. Values are shown as stored, without the checks of Fits, and the kinds are not
    // included.
    nlohmann::json out = nlohmann::json::object();
    if (!db_) return out;
    sqlite3_stmt* stmt = db_->list;
    StatementUse use(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const int kind = sqlite3_column_int(stmt, 1);
        nlohmann::json& slot = out[key];
        switch (static_cast<StoreKind>(kind)) {
            case StoreKind::Bool: slot = sqlite3_column_int64(stmt, 2) != 0; break;
            case StoreKind::Int32:
            case StoreKind::Int64: slot = sqlite3_column_int64(stmt, 2); break;
            case StoreKind::Float: slot = static_cast<float>(sqlite3_column_double(stmt, 2)); break;
            case StoreKind::Double: slot = sqlite3_column_double(stmt, 2); break;
            case StoreKind::DateTime: {
                const std::int64_t ticks = sqlite3_column_int64(stmt, 2);
                if (ticks >= 0 && ticks <= kMaxDateTimeTicks) slot = DateTime{ticks}.ToIso();
                else slot = ticks;  // not a date: shown as it is stored
                break;
            }
            case StoreKind::String:
            case StoreKind::JsonText: {
                const auto* t = static_cast<const char*>(sqlite3_column_blob(stmt, 2));
                std::string text(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
                // A String stays text while JsonText is parsed: "5" appears as the string "5" for
                // the first and as the number 5 for the second. JSON that does not parse is shown
                // as its raw text.
                if (kind == static_cast<int>(StoreKind::String)) { slot = std::move(text); break; }
                nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
                slot = parsed.is_discarded() ? nlohmann::json(text) : std::move(parsed);
                break;
            }
            // A kind number outside the enum still shows its key, with null as the value.
            default: slot = nullptr; break;
        }
    }
    return out;
}

}  // namespace Engine
