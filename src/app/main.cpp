// Command line entry: picks the backends and runs the loop.
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    Engine::World world;
    world.RegisterScene(0, [](Engine::World& w) { w.CreateObject("Game"); });
    world.LoadSceneImmediate(0);
    for (int f = 0; f < frames; ++f) {
        world.Frame(1.0 / 60.0);
        std::printf("{\"event\":\"frame\",\"frame\":%ld,\"time\":%.4f}\n", Engine::Time::frameCount(), Engine::Time::time());
    }
    return 0;
}
