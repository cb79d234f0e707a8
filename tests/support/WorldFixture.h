#pragma once
// A headless world that steps on fixed frame time and captures log lines.
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace QuilloTest {

struct LogLine { Engine::LogLevel level; std::string text; };

// Collects log lines while alive and puts the previous sink back afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<LogLine>& lines() const { return lines_; }
    int Count(const std::string& text) const;
    bool Contains(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Engine::Log::Sink previous_;
};

class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override { world = std::make_unique<Engine::World>(); }
    void TearDown() override { world.reset(); }

    // Runs frames of 1/60 s until at least seconds of frame time have passed.
    void Advance(double seconds, double frame = 1.0 / 60.0) {
        const int n = static_cast<int>(seconds / frame + 0.5);
        for (int i = 0; i < n; ++i) world->Frame(frame);
    }
    void Frames(int n, double frame = 1.0 / 60.0) { for (int i = 0; i < n; ++i) world->Frame(frame); }

    std::unique_ptr<Engine::World> world;
};

// Where the project's sources are, for tests that read assets.
std::string SourcePath(const std::string& relative);
// A path inside the build folder ("quillo_textures").
std::string BinaryPath(const std::string& relative);
// A fresh, empty folder under the build tree, removed by nobody (inspect after a failure).
std::string TempDir(const std::string& tag);

}  // namespace QuilloTest
