#pragma once
// The debug console: its logic (actions, variables, log view), the FPS overlay, and
// the Dear ImGui front end the application draws over the game.
#include "platform/services/console/ConsoleImGui.h"
#include "platform/services/console/ConsoleLog.h"
#include "platform/services/console/ConsoleVariable.h"
#include "platform/services/console/DebugConsole.h"
#include "platform/services/console/FpsOverlay.h"
