#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Vantor::Scripts::Systems::Core {

// The launch marker of a manager: its parameterless Initialize and the managers whose
// Initialize must have run first. ResetStatics puts the manager's process-wide state
// back to its start, so a test can end the "process" and launch again.
struct InvokeOnAppLaunch {
    std::string Manager;                    // type name without namespace
    std::vector<std::string> Dependencies;  // managers that must launch first
    std::function<void()> Initialize;
    std::function<void()> ResetStatics;
};

}  // namespace Vantor::Scripts::Systems::Core
