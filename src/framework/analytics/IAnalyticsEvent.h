#pragma once
// An analytics event is a small record naming itself and its parameters. The services it
// goes to are its marker interfaces, listed in the record's class through
// AnalyticsEventOf<...>; the order of that list is the order of delivery.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Vantor::Scripts::Systems::Analytics {

// A parameter's value as the records hold it. The game's records use string, int, float
// and bool; double and 64-bit integers exist because the services treat them differently.
using AnalyticsValue = std::variant<std::string, int, float, bool, double, std::int64_t>;

// The value's own text conversion, the one every service that takes text uses:
// 12 -> "12", true -> "True", 0.5f -> "0.5".
std::string ToText(const AnalyticsValue& value);

// Parameter name to value, in insertion order. Adding a name twice replaces its value in
// place, as a dictionary's indexer would.
class AnalyticsParameters {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsParameters() = default;
    AnalyticsParameters(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Add(e.first, e.second);
    }

    void Add(std::string name, AnalyticsValue value) {
        for (auto& e : entries_)
            if (e.first == name) { e.second = std::move(value); return; }
        entries_.emplace_back(std::move(name), std::move(value));
    }
    const AnalyticsValue* Find(std::string_view name) const {
        for (const auto& e : entries_)
            if (e.first == name) return &e.second;
        return nullptr;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const AnalyticsParameters&) const = default;

private:
    std::vector<Entry> entries_;
};

// The parameters as a JSON object in their order (ints and bools typed, floats as their
// shortest text reads), for the clients that take a dictionary and for the trace.
nlohmann::ordered_json ToJson(const AnalyticsParameters& parameters);

class IAnalyticsEvent {
public:
    virtual ~IAnalyticsEvent() = default;
    virtual std::string GetEventName() const = 0;
    // A new dictionary on every call; empty for an event without parameters.
    virtual AnalyticsParameters GetEventParameters() const = 0;
};

// One marker per service; each adds nothing. Name is the interface's name as the debug
// dump prints it.
struct IAppMetricaEvent : virtual IAnalyticsEvent { static constexpr const char* Name = "IAppMetricaEvent"; };
struct IAppsFlyerEvent : virtual IAnalyticsEvent { static constexpr const char* Name = "IAppsFlyerEvent"; };
struct IFacebookEvent : virtual IAnalyticsEvent { static constexpr const char* Name = "IFacebookEvent"; };
struct IFirebaseEvent : virtual IAnalyticsEvent { static constexpr const char* Name = "IFirebaseEvent"; };
// No provider serves it; kept so a record may name it.
struct ITenjinEvent : virtual IAnalyticsEvent { static constexpr const char* Name = "ITenjinEvent"; };

enum class AnalyticsProviders : int {
    AppMetrica = 1,
    AppsFlyer = 2,
    Facebook = 4,
    Firebase = 8,
    Tenjin = 16,
};

template <class... Markers> struct InterfaceList {};

// The base of every record: implements the markers in the given order and remembers that
// order for the hub. A record without parameters needs only GetEventName.
template <class... Markers>
class AnalyticsEventOf : public Markers... {
public:
    static_assert(sizeof...(Markers) > 0, "an analytics event goes to at least one service");
    using Interfaces = InterfaceList<Markers...>;
    AnalyticsParameters GetEventParameters() const override { return {}; }
};

// A name fixed at compile time, for records that carry nothing but their name.
template <std::size_t N>
struct EventName {
    char text[N]{};
    constexpr EventName(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
    }
};

template <EventName Name, class... Markers>
class NamedAnalyticsEvent : public AnalyticsEventOf<Markers...> {
public:
    static constexpr const char* EventNameText = Name.text;
    std::string GetEventName() const override { return Name.text; }
};

}  // namespace Vantor::Scripts::Systems::Analytics
