#pragma once
// Runs the game binary headless on a script of protocol lines and hands back its output
// lines, parsed. Each run gets its own data folder under dir, a fixed clock and seed.
#include "support/DailyRewardSeed.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace QuilloTest {

// Whether the game binary these scripts run is built.
inline bool GameBuilt() { return std::filesystem::exists(std::string(QUILLO_BINARY_DIR) + "/quillo"); }

// The replies to one kind of command, in order.
inline std::vector<nlohmann::json> Replies(const std::vector<nlohmann::json>& lines, const std::string& cmd) {
    std::vector<nlohmann::json> out;
    for (const auto& l : lines)
        if (l.is_object() && l.value("cmd", "") == cmd && l.contains("ok")) out.push_back(l);
    return out;
}

// Unless dailyRewardDue, the login reward of the fixed clock's day counts as claimed.
inline std::vector<nlohmann::json> RunScript(const std::string& dir, const std::string& script, int expectedExit = 0,
                                             bool dailyRewardDue = false) {
    if (!dailyRewardDue) SeedDailyRewardClaimed(dir + "/data", *Engine::DateTime::ParseIso("2026-12-22T10:00:00"));
    const std::string in = dir + "/script.jsonl", out = dir + "/out.jsonl";
    std::ofstream(in) << script;
    const std::string cmd = "'" + std::string(QUILLO_BINARY_DIR) + "/quillo' --headless --data-dir '" + dir + "/data' --seed 7" +
                            " --clock 2026-12-22T10:00:00 --script '" + in + "' > '" + out + "' 2>/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expectedExit) << "exit status " << status;
    std::vector<nlohmann::json> lines;
    std::ifstream read(out);
    for (std::string line; std::getline(read, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
}

}  // namespace QuilloTest
