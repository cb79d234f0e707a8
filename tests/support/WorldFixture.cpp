/*
 * Swaps the engine's log sink for one that stores lines for a test to count or search, and builds
 * the paths tests read and write. Overlapping captures must end in reverse order of creation,
 * since each puts back the sink it found.
 */
#include "support/WorldFixture.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace QuilloTest {

LogCapture::LogCapture() {
    previous_ = Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}
LogCapture::~LogCapture() { Engine::Log::SetSink(std::move(previous_)); }

int LogCapture::Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : lines_) n += l.text == text ? 1 : 0;
    return n;
}
bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& l : lines_) if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::string SourcePath(const std::string& relative) { return std::string(QUILLO_SOURCE_DIR) + "/" + relative; }
std::string BinaryPath(const std::string& relative) { return std::string(QUILLO_BINARY_DIR) + "/" + relative; }

std::string TempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    namespace fs = std::filesystem;
    // The process id keeps parallel test processes apart and the counter separates calls within
    // one; ids can recur, so leftovers are removed below.
    fs::path p = fs::path(QUILLO_BINARY_DIR) / "test-tmp" /
                 (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

}  // namespace QuilloTest
