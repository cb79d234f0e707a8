/*
 * Stores task kinds in JSON by name; reading needs a string that matches a catalogue name exactly,
 * and otherwise throws with the target left unchanged.
 */
#include "game/data/DailyTaskType.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Quillo::Scripts::Game::Tasks {

void to_json(nlohmann::json& j, DailyTaskType type) { j = std::string(ToString(type)); }

void from_json(const nlohmann::json& j, DailyTaskType& type) {
    const auto parsed = j.is_string() ? ParseDailyTaskType(j.get_ref<const std::string&>()) : std::nullopt;
    // The replace handler keeps dump from throwing its own error on invalid UTF-8, which would
    // hide this one.
    if (!parsed) throw std::invalid_argument("not a DailyTaskType: " + j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    type = *parsed;
}

}  // namespace Quillo::Scripts::Game::Tasks
