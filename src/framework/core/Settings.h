#pragma once
// Settings assets by resource path. A missing or malformed asset is reported by the
// loader and the defaults of T are used, so a launch never stops on settings.
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"

#include <functional>
#include <map>
#include <string>
#include <typeindex>

namespace Vantor::Scripts::Systems::Core {

class SettingsRegistry {
public:
    // Tests may hand a manager its settings without files.
    template <class T> static void Override(const std::string& path, T value) {
        Overrides()[path] = [value](void* out) { *static_cast<T*>(out) = value; };
    }
    static void ClearOverrides() { Overrides().clear(); }
    static bool Apply(const std::string& path, void* out) {
        auto it = Overrides().find(path);
        if (it == Overrides().end()) return false;
        it->second(out);
        return true;
    }

private:
    static std::map<std::string, std::function<void(void*)>>& Overrides() {
        static std::map<std::string, std::function<void(void*)>> m;
        return m;
    }
};

template <class T> T LoadSettings(const std::string& path) {
    T value{};
    if (SettingsRegistry::Apply(path, &value)) return value;
    if constexpr (Engine::HasFields<T>) {
        auto loaded = Engine::Resources::Load<T>(path);
        if (loaded.ok()) return *loaded.value;
        Engine::Log::Error("Settings " + path + " not loaded, defaults used: " + loaded.error);
    }
    return value;
}

}  // namespace Vantor::Scripts::Systems::Core
