#pragma once
// Shows a sandbox scene: every collider gets a mesh of its shape, every rope a drawn
// strip, and a camera frames the whole scene under a sky.
#include "SandboxScene.h"

#include <string>

namespace Sandbox {

struct ViewOptions {
    double seconds = 0;        // 0: run until the window closes
    std::string screenshot;    // written at the end when set
};

// Runs the scene in a window (SDL's offscreen driver works too). Returns the exit code.
int RunInWindow(Engine::World& world, Scene& scene, const std::string& name, const ViewOptions& options);

}  // namespace Sandbox
