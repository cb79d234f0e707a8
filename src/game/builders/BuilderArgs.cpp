/*
 * Checks a builder's JSON arguments against a list of known names, then hands them out one at a
 * time by type and range. A reader that meets a bad value adds the problem to one shared string
 * and returns the fallback, so reading goes on and later mistakes are found too. The builder must
 * therefore ask status() after its last read and stop if it fails, since the values alone do not
 * show that anything went wrong.
 */
#include "game/builders/BuilderArgs.h"
#include "platform/assets/FieldReaders.h"

namespace Quillo::Scripts::Game::Builders {

using Engine::Json;

// Only a reference to args is kept, so the JSON must outlive this object. Null args mean the
// fallbacks apply; any other non-object is one error, after which reads find nothing. A name
// missing from known is reported even if a later call reads it, so a new argument has to be added
// there too.
BuilderArgs::BuilderArgs(const Json& args, std::string builder, std::initializer_list<const char*> known, std::string prefix)
    : args_(args), builder_(std::move(builder)), prefix_(std::move(prefix)) {
    if (!args_.is_object()) {
        if (!args_.is_null()) Error("", "expected an object");
        return;
    }
    for (const auto& [key, _] : args_.items()) {
        bool ok = false;
        for (const char* k : known) ok = ok || key == k;
        if (!ok) Error(key, "unknown argument");
    }
}

const Json* BuilderArgs::Find(const char* name) const {
    if (!args_.is_object()) return nullptr;
    // A key whose value is null still counts as present, so the typed readers report it instead of
    // quietly using the fallback.
    auto it = args_.find(name);
    return it == args_.end() ? nullptr : &*it;
}

const Json* BuilderArgs::Raw(const char* name) const { return Find(name); }

void BuilderArgs::Error(const std::string& name, const std::string& what) {
    errors_ += (errors_.empty() ? "" : "; ") + prefix_ + (name.empty() ? "" : "." + name) + ": " + what;
}

// Nested messages already begin with their own prefix, so they are appended as they are.
void BuilderArgs::Merge(const BuilderArgs& nested) {
    if (!nested.errors_.empty()) errors_ += (errors_.empty() ? "" : "; ") + nested.errors_;
}

float BuilderArgs::Number(const char* name, float fallback, float min, float max) {
    const Json* j = Find(name);
    if (!j) return fallback;
    if (!j->is_number()) {
        Error(name, "expected a number");
        return fallback;
    }
    const float v = j->get<float>();
    // Written as a negated test so that NaN, which fails both comparisons, is refused as well.
    if (!(v >= min && v <= max)) {
        Error(name, std::to_string(v) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
        return fallback;
    }
    return v;
}

int BuilderArgs::Integer(const char* name, int fallback, int min, int max) {
    const Json* j = Find(name);
    if (!j) return fallback;
    if (!j->is_number_integer()) {
        Error(name, "expected an integer");
        return fallback;
    }
    // The range is tested at 64 bits before narrowing: 3000000000 does not fit an int, but here it
    // is compared whole and refused.
    const auto v = j->get<long long>();
    if (v < min || v > max) {
        Error(name, std::to_string(v) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
        return fallback;
    }
    return static_cast<int>(v);
}

bool BuilderArgs::Flag(const char* name, bool fallback) {
    const Json* j = Find(name);
    if (!j) return fallback;
    if (!j->is_boolean()) {
        Error(name, "expected true or false");
        return fallback;
    }
    return j->get<bool>();
}

std::string BuilderArgs::Text(const char* name, const std::string& fallback) {
    const Json* j = Find(name);
    if (!j) return fallback;
    if (!j->is_string()) {
        Error(name, "expected a string");
        return fallback;
    }
    return j->get<std::string>();
}

Engine::Vector3 BuilderArgs::Vec3(const char* name, const Engine::Vector3& fallback, float min, float max) {
    const Json* j = Find(name);
    if (!j) return fallback;
    if (!j->is_array() || j->size() != 3) {
        Error(name, "expected [x, y, z]");
        return fallback;
    }
    Engine::Vector3 v;
    for (int i = 0; i < 3; ++i) {
        const Json& e = (*j)[static_cast<std::size_t>(i)];
        if (!e.is_number() || !(e.get<float>() >= min && e.get<float>() <= max)) {
            // With the default prefix, name "size" and i = 1, the message starts "args.size[1]: ".
            // The whole vector falls back, never a half-read one.
            Error(std::string(name) + "[" + std::to_string(i) + "]",
                  "expected a number from " + std::to_string(min) + " to " + std::to_string(max));
            return fallback;
        }
        v[i] = e.get<float>();
    }
    return v;
}

Engine::Color BuilderArgs::Colour(const char* name, const Engine::Color& fallback) {
    const Json* j = Find(name);
    if (!j) return fallback;
    if (!j->is_array() || (j->size() != 3 && j->size() != 4)) {
        Error(name, "expected [r, g, b] or [r, g, b, a]");
        return fallback;
    }
    Engine::Color c = fallback;
    // Three channels mean opaque, whatever alpha the fallback has.
    c.a = 1;
    float* ch[] = {&c.r, &c.g, &c.b, &c.a};
    for (std::size_t i = 0; i < j->size(); ++i) {
        const Json& e = (*j)[i];
        if (!e.is_number() || e.get<float>() < 0 || e.get<float>() > 1) {
            Error(std::string(name) + "[" + std::to_string(i) + "]", "expected a number from 0 to 1");
            return fallback;
        }
        *ch[i] = e.get<float>();
    }
    return c;
}

Engine::Status BuilderArgs::status() const {
    if (errors_.empty()) return {};
    return Engine::Status::Fail(builder_ + ": " + errors_);
}

}  // namespace Quillo::Scripts::Game::Builders
