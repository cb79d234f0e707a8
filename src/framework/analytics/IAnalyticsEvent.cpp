#include "framework/analytics/IAnalyticsEvent.h"

#include <charconv>

namespace Vantor::Scripts::Systems::Analytics {

namespace {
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
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(double v) const { return ShortestText(v); }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace Vantor::Scripts::Systems::Analytics
