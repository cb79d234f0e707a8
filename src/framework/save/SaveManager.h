#pragma once
// Everything kept between runs goes through SaveManager: typed values under string keys,
// each Save stored at once. Lists and records go in as JSON, so any type with
// to_json/from_json (found by argument-dependent lookup) can be saved; std::optional<T>
// saves nullopt as null and loads null back as nullopt. Values that only make sense
// together are saved inside one SaveManager::Transaction.
#include "platform/core/Clock.h"
#include "platform/store/Store.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vantor::Scripts::Systems::Save {

class SaveManager {
public:
    // Points the facade at a data folder (empty: the default one). Closes any store already
    // open. Returns how the open went; the facade is usable whatever the answer.
    static Engine::StoreOpenStatus Open(const std::string& folder);
    // Closes the store, as the process ending would; the next Open on the folder sees
    // exactly what was saved.
    static void Close();
    static bool IsOpen();
    // The open store, for listing every key (automation, debug console).
    static Engine::Store& Store();

    template <class T>
    static void Save(std::string_view identifier, const T& value);
    template <class T>
    static T Load(std::string_view identifier, const T& defaultValue);
    static std::string Load(std::string_view identifier, const char* defaultValue) {
        return Load<std::string>(identifier, std::string(defaultValue));
    }

    // A value read from the store that lies outside [min, max] (a damaged or hand-edited
    // file) is reported once with its key, replaced by the default or clamped into the
    // range, and the replacement is saved so the store holds a usable value again (as is
    // the default that replaces a value the store itself could not read).
    enum class OutOfRange { UseDefault, Clamp };
    template <class T>
    static T LoadInRange(std::string_view identifier, const T& defaultValue, T min, T max,
                         OutOfRange policy = OutOfRange::UseDefault);

    // Saves made while a Transaction lives reach the store together when it ends, or none
    // of them does: a kill, a full disk or an exception half way leaves every key as it was
    // before. Transactions nest; only the outermost one writes. For example a purchase:
    //     {
    //         SaveManager::Transaction together;
    //         GameCurrencyManager::SetCurrencyAmount(GameCurrencyManager::CurrencyAmount() - price);
    //         GameCurrencyManager::SaveCurrencyAmount();
    //         hand.Unlock();  // saves "Unlocked" + its name
    //     }
    // Keep one to a single operation of the game; nothing else waits on it.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // Ends it now; true when its saves are stored (for a nested one: handed on).
        bool Commit();

    private:
        std::uint64_t opened_;  // the store it began on; a store closed since is left alone
        int exceptions_;
        bool done_ = false;
    };

    static bool Exists(std::string_view identifier);
    static void Delete(std::string_view identifier);
    static void DeleteAll();

private:
    template <class T> struct IsOptional : std::false_type {};
    template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T> static constexpr bool IsStringLike =
        std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, bool>;

    static void ReportUnwritable(std::string_view identifier, const char* why);
    static void ReportUnreadable(std::string_view identifier, const char* why);
    static void ReportOutOfRange(std::string_view identifier, const std::string& held, const std::string& range,
                                 const std::string& used);
    static std::uint64_t StoreGeneration();
    template <class T> static std::string Text(const T& v) {
        if constexpr (std::is_floating_point_v<T>) {
            char buf[40];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
            return buf;
        } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
            return v.ToIso();
        } else {
            return std::to_string(v);
        }
    }

    template <class T>
    static bool ToJson(std::string_view identifier, const T& value, nlohmann::json& out) {
        try {
            out = value;
            return true;
        } catch (const std::exception& e) {
            ReportUnwritable(identifier, e.what());
            return false;
        }
    }
};

template <class T>
void SaveManager::Save(std::string_view identifier, const T& value) {
    Engine::Store& s = Store();
    if constexpr (std::is_same_v<T, bool>) {
        s.SetBool(identifier, value);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        s.SetInt32(identifier, value);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        s.SetInt64(identifier, value);
    } else if constexpr (std::is_same_v<T, float>) {
        s.SetFloat(identifier, value);
    } else if constexpr (std::is_same_v<T, double>) {
        s.SetDouble(identifier, value);
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        s.SetDateTime(identifier, value);
    } else if constexpr (IsStringLike<T>) {
        s.SetString(identifier, std::string_view(value));
    } else if constexpr (std::is_arithmetic_v<T>) {
        static_assert(!std::is_arithmetic_v<T>, "save numbers as bool, int32, int64, float or double");
    } else if constexpr (IsOptional<T>::value) {
        nlohmann::json j;  // null
        if (value && !ToJson(identifier, *value, j)) return;
        s.SetJson(identifier, j);
    } else {
        nlohmann::json j;
        if (ToJson(identifier, value, j)) s.SetJson(identifier, j);
    }
}

template <class T>
T SaveManager::Load(std::string_view identifier, const T& defaultValue) {
    Engine::Store& s = Store();
    if constexpr (std::is_same_v<T, bool>) {
        return s.GetBool(identifier, defaultValue);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return s.GetInt32(identifier, defaultValue);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return s.GetInt64(identifier, defaultValue);
    } else if constexpr (std::is_same_v<T, float>) {
        return s.GetFloat(identifier, defaultValue);
    } else if constexpr (std::is_same_v<T, double>) {
        return s.GetDouble(identifier, defaultValue);
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        return s.GetDateTime(identifier, defaultValue);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return s.GetString(identifier, defaultValue);
    } else if constexpr (std::is_arithmetic_v<T>) {
        static_assert(!std::is_arithmetic_v<T>, "load numbers as bool, int32, int64, float or double");
    } else {
        std::optional<nlohmann::json> j = s.GetJson(identifier);
        if (!j) return defaultValue;
        try {
            if constexpr (IsOptional<T>::value) {
                if (j->is_null()) return T{};
                return T(j->template get<typename T::value_type>());
            } else {
                return j->template get<T>();
            }
        } catch (const std::exception& e) {
            // A value that no longer fits its type (damaged, or from another build) reads
            // as the default rather than taking the frame down.
            ReportUnreadable(identifier, e.what());
            return defaultValue;
        }
    }
}

template <class T>
T SaveManager::LoadInRange(std::string_view identifier, const T& defaultValue, T min, T max, OutOfRange policy) {
    static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, Engine::DateTime>, "a range needs an ordered value");
    const T value = Load<T>(identifier, defaultValue);
    if (min <= value && value <= max) {  // written so that NaN is out of range
        // A stored value the store could not use (reported there) reads as the default:
        // store that, so the report is not made again at every launch.
        if (Store().WasUnusable(identifier)) Save<T>(identifier, value);
        return value;
    }
    T used = defaultValue;
    if (policy == OutOfRange::Clamp && value == value) used = value < min ? min : max;  // NaN takes the default
    ReportOutOfRange(identifier, Text(value), Text(min) + ".." + Text(max), Text(used));
    Save<T>(identifier, used);
    return used;
}

}  // namespace Vantor::Scripts::Systems::Save
