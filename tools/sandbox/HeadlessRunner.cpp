// quillo-sandbox --list | quillo-sandbox <scene> [--seconds S] [--window] [--screenshot PNG]
//                       | quillo-sandbox --overview LEVEL [--out DIR]
// Runs a registered physics scene at 60 frames per second and prints one JSON line of its
// measurements every 0.1 s of simulated time: headless by default, or drawn in a window
// (--window), optionally writing the last frame as a picture (--screenshot). --overview
// pictures a level's location from above and from the player's start (LocationOverview.h).
#include "LocationOverview.h"
#include "SandboxScene.h"
#include "Viewer.h"
#include "platform/core/Time.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int Usage() {
    std::cerr << "usage: quillo-sandbox --list\n       quillo-sandbox <scene> [--seconds S] [--window] [--screenshot PNG]\n"
                 "       quillo-sandbox --overview LEVEL [--out DIR]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string first = argv[1];
    if (first == "--list") {
        for (const auto& s : Sandbox::SceneRegistry::All())
            std::cout << nlohmann::json{{"scene", s.name}, {"description", s.description}}.dump() << "\n";
        return 0;
    }
    if (first == "--overview") {
        Sandbox::OverviewOptions o;
        char* end = nullptr;
        const long level = argc > 2 ? std::strtol(argv[2], &end, 10) : 0;
        if (argc < 3 || !end || *end || level < 1 || level > 100000) {
            std::cerr << "quillo-sandbox: --overview wants a level number from 1\n";
            return Usage();
        }
        o.level = static_cast<int>(level);
        for (int i = 3; i < argc; ++i) {
            const std::string a = argv[i];
            if (a == "--out" && i + 1 < argc) {
                o.outDir = argv[++i];
            } else {
                std::cerr << "quillo-sandbox: unknown argument '" << a << "'\n";
                return Usage();
            }
        }
        return Sandbox::RunLocationOverview(o);
    }
    const Sandbox::SceneInfo* info = Sandbox::SceneRegistry::Find(first);
    if (!info) {
        std::cerr << "quillo-sandbox: no scene named '" << first << "' (try --list)\n";
        return 2;
    }
    auto scene = info->make();
    double seconds = scene->defaultSeconds();
    bool window = false, secondsGiven = false;
    std::string screenshot;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--window") {
            window = true;
        } else if (a == "--screenshot" && i + 1 < argc) {
            window = true;
            screenshot = argv[++i];
        } else if (a == "--seconds" && i + 1 < argc) {
            secondsGiven = true;
            char* end = nullptr;
            seconds = std::strtod(argv[++i], &end);
            if (!end || *end || !(seconds > 0) || seconds > 3600) {
                std::cerr << "quillo-sandbox: --seconds wants a number of seconds between 0 and 3600, not '" << argv[i] << "'\n";
                return 2;
            }
        } else {
            std::cerr << "quillo-sandbox: unknown argument '" << a << "'\n";
            return Usage();
        }
    }

    Engine::World world;
    scene->Build(world);
    if (window) {
        Sandbox::ViewOptions view;
        // A window stays open until closed unless a run length or a picture was asked for.
        view.seconds = secondsGiven || !screenshot.empty() ? seconds : 0;
        view.screenshot = screenshot;
        return Sandbox::RunInWindow(world, *scene, info->name, view);
    }
    const double frame = 1.0 / 60.0;
    const int frames = static_cast<int>(seconds / frame + 0.5);
    for (int i = 1; i <= frames; ++i) {
        world.Frame(frame);
        const double t = i * frame;
        scene->Update(t);
        if (i % 6 == 0 || i == frames) {
            nlohmann::json line{{"scene", info->name}, {"t", std::round(t * 1000) / 1000}};
            scene->Measure(line);
            std::cout << line.dump() << "\n";
        }
    }
    return 0;
}
