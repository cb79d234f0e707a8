#pragma once
// Typed key-value store kept in one SQLite file inside a data folder. Every Set outside a
// transaction is its own committed transaction, so a value is either fully stored or not
// stored at all, even if the process is killed in the middle of a write; values that only
// make sense together (a level and its location, a purchase and its price) are saved in
// one StoreTransaction.
#include "platform/core/Clock.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What a stored value is. Kept beside each value so a read of another kind is noticed.
enum class StoreKind : int { Bool = 1, Int32 = 2, Float = 3, Double = 4, Int64 = 5, DateTime = 6, String = 7, JsonText = 8 };
const char* StoreKindName(StoreKind kind);

enum class StoreOpenStatus {
    Opened,     // an existing store file was opened
    Created,    // no store file was there; a new one was made
    Recovered,  // the file was damaged; it was moved aside and a new one made
    Volatile,   // the file cannot be written now (busy, full disk, I/O error, read-only, or no
                // usable folder): the values that can be read are copied into memory, saves
                // of this run stay there, and the file is left exactly as it was
};

// How hard a commit pushes to the disk. Normal survives the process being killed at any
// moment (a commit is in the operating system's hands once Set returns); Full also
// survives a power cut, at the cost of an fsync per save.
enum class StoreSync { Normal, Full };

class Store;

struct StoreOpenResult {
    std::unique_ptr<Store> store;  // never null: even a failed open gives a usable store
    StoreOpenStatus status = StoreOpenStatus::Opened;
    std::string message;           // what went wrong, for Recovered and Volatile
    bool valuesLoaded = false;     // Volatile: the file's values were copied into memory
    std::string movedAsidePath;    // where the damaged file went, for Recovered

    bool persistent() const { return status != StoreOpenStatus::Volatile; }
};

class Store {
public:
    static constexpr const char* FileName = "saves.db";

    // Opens (or creates) the store in folder, creating the folder if needed. An empty
    // folder means DefaultFolder(). Other stores of the same folder (the analytics
    // outbox) pass their own file name.
    static StoreOpenResult Open(const std::string& folder, StoreSync sync = StoreSync::Normal,
                                std::string_view fileName = FileName);
    // A store that lives only in memory (tests, or a folder that cannot be written).
    static std::unique_ptr<Store> OpenInMemory();
    // $XDG_DATA_HOME/quillo, else $HOME/.local/share/quillo, else ./quillo-data.
    static std::string DefaultFolder();

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Writes return false (and log) only if the value could not be stored.
    bool SetBool(std::string_view key, bool value);
    bool SetInt32(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool SetDouble(std::string_view key, double value);
    bool SetInt64(std::string_view key, std::int64_t value);
    bool SetDateTime(std::string_view key, DateTime value);
    bool SetString(std::string_view key, std::string_view value);
    bool SetJson(std::string_view key, const nlohmann::json& value);

    // Reads give fallback when the key is absent or holds another kind (logged once per key).
    bool GetBool(std::string_view key, bool fallback);
    std::int32_t GetInt32(std::string_view key, std::int32_t fallback);
    float GetFloat(std::string_view key, float fallback);
    double GetDouble(std::string_view key, double fallback);
    std::int64_t GetInt64(std::string_view key, std::int64_t fallback);
    DateTime GetDateTime(std::string_view key, DateTime fallback);
    std::string GetString(std::string_view key, std::string_view fallback);
    // nullopt when absent or of another kind; a stored JSON null comes back as null.
    std::optional<nlohmann::json> GetJson(std::string_view key);

    // Whether a read of key met a stored value it could not use (another kind, a value that
    // does not fit its kind, damaged JSON) since the key was last written.
    bool WasUnusable(std::string_view key) const { return warnedKeys_.contains(key); }

    bool Exists(std::string_view key);
    std::optional<StoreKind> KindOf(std::string_view key);
    bool Delete(std::string_view key);
    // Back to a fresh installation: every key goes, in one transaction.
    bool DeleteAll();

    // Transactions: the saves between Begin and the matching Commit reach the file together,
    // or none of them does (a kill, a full disk). They nest: only the outermost Commit
    // writes, an inner one just closes its part. After a failed save inside, the rest of the
    // transaction is skipped and the outermost Commit rolls all of it back and returns
    // false. Prefer StoreTransaction, which cannot be left open.
    void BeginTransaction();
    bool CommitTransaction();
    void RollbackTransaction();
    int transactionDepth() const { return txDepth_; }

    // Every key with its value as JSON (date-times as ISO text), sorted by key; for
    // automation's state dump and the debug console.
    nlohmann::json Snapshot();

    const std::string& path() const { return path_; }  // ":memory:" when volatile
    bool persistent() const { return path_ != ":memory:"; }

    struct Db;  // the SQLite connection and its statements; defined in Store.cpp

private:
    struct Value;
    Store(std::unique_ptr<Db> db, std::string path, StoreSync sync);

    bool Write(std::string_view key, const Value& value);
    // The stored value when present and of kind wanted; a mismatch is reported once.
    std::optional<Value> Read(std::string_view key, StoreKind wanted);
    // A file that goes bad while open is moved aside and replaced, as at open time.
    bool RecoverFromDamage(int code, std::string_view during);
    // Runs one of the prepared transaction statements; false (and logged) on failure.
    bool RunTx(int which, const char* what);
    // A value stored under a kind it does not fit (text in an int, an int beyond 32 bits, a
    // float out of range, a date before year 1 or after 9999) is reported once, not used.
    bool Fits(std::string_view key, const Value& v, int storedType);
    void ReportOnce(std::string_view key, const std::string& text);

    std::unique_ptr<Db> db_;
    std::string path_;
    StoreSync sync_;
    std::set<std::string, std::less<>> warnedKeys_;
    int txDepth_ = 0;
    bool txFailed_ = false;
};

// The saves made while one lives are committed together when it ends (or at Commit); if an
// exception unwinds through it they are rolled back instead. For example:
//     { StoreTransaction tx(store); store.SetInt32("a", 1); store.SetInt32("b", 2); }
class StoreTransaction {
public:
    explicit StoreTransaction(Store& store);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // Ends the transaction now; true when its saves are stored (or, nested, handed on).
    bool Commit();
    void Rollback();

private:
    Store* store_;
    int exceptions_;
};

}  // namespace Engine
