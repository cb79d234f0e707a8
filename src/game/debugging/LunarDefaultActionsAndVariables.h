#pragma once

namespace Vantor::Scripts::Systems::Debugging {

// The debug console's cheats. Each publishes a record on the event bus; the code that
// acts on it belongs to the listener. It sits with the game because the records do.
class LunarDefaultActionsAndVariables {
public:
    static constexpr const char* MoneyAmount = "Money Amount";
    static constexpr const char* Level = "Level";
    static constexpr const char* SpecialRope = "SpecialRope";
    static constexpr const char* DailyTask = "Task Type";
    static constexpr const char* EnemySkin = "Enemy Skin";

    static void Initialize();
    static void ResetStatics();
};

}  // namespace Vantor::Scripts::Systems::Debugging
