#pragma once
// Shared by the asset generators: rewrite a file only when its bytes change (so the build
// does not redo work downstream), and never leave a half-written one.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace Tools {

inline bool WriteIfChanged(const std::filesystem::path& path, const std::string& bytes) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in && std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) == bytes) return true;
    }
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

}  // namespace Tools
