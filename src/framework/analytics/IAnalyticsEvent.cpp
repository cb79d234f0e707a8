/*
 * Turns parameter values into the two forms the providers send: plain text and an ordered JSON
 * object. Both pass floats through ShortestText, so a value reads the same in either.
 */
#include "framework/analytics/IAnalyticsEvent.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>

namespace Vantor::Scripts::Systems::Analytics {

namespace {
// Without a precision argument, to_chars writes the fewest digits that read back as the same
// value. It adds no terminator, so r.ptr marks the end.
template <class F> std::string ShortestText(F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

std::string ToText(const AnalyticsValue& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return ShortestText(v); }
        // std::to_string would turn a bool into "1" or "0".
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(double v) const { return ShortestText(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
    };
    return std::visit(Visitor{}, value);
}

nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters) {
    // Starts as an object, so empty parameters give {} rather than null.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        using J = nlohmann::ordered_json;
        struct Visitor {
            J operator()(const std::string& s) const { return s; }
            J operator()(int v) const { return v; }
            // 0.1f would otherwise widen to 0.10000000149011612.
            J operator()(float v) const { return std::strtod(ShortestText(v).c_str(), nullptr); }
            J operator()(bool v) const { return v; }
            J operator()(double v) const { return v; }
            J operator()(std::int64_t v) const { return v; }
        };
        // Names are unique in AnalyticsParameters, so each assignment appends a key and the order
        // is kept.
        out[key] = std::visit(Visitor{}, value);
    }
    return out;
}

}  // namespace Vantor::Scripts::Systems::Analytics
