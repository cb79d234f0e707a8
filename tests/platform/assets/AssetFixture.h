#pragma once
// A fresh world and a fresh resource folder per test, without the build's generated
// assets; fixtures are written as files.
#include "platform/assets/Resources.h"
#include "support/WorldFixture.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace QuilloTest {

class AssetFixture : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        root = TempDir("assets");
        previousGenerated = Engine::Resources::Generated();
        Engine::Resources::SetGenerated("");
        Engine::Resources::SetRoot(root);
    }
    void TearDown() override {
        Engine::Resources::SetOverlay("");
        Engine::Resources::SetGenerated(previousGenerated);
        Engine::Resources::Clear();
        WorldFixture::TearDown();
    }
    // Writes root/relative, creating folders.
    void Write(const std::string& relative, const std::string& text) {
        const auto p = std::filesystem::path(root) / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    std::string root;
    std::string previousGenerated;
};

}  // namespace QuilloTest
