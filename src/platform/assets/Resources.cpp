#include "platform/assets/Resources.h"
#include "platform/assets/FieldReaders.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The build writes its sounds and textures here; without it only the overlay and the root count.
#ifndef QUILLO_GENERATED_ASSETS_DIR
#define QUILLO_GENERATED_ASSETS_DIR ""
#endif

namespace Engine {
namespace fs = std::filesystem;

namespace {

struct State {
    std::string root = "assets";
    std::string overlay;
    std::string generated = QUILLO_GENERATED_ASSETS_DIR;
    std::atomic<std::uint64_t> foldersVersion{0};  // read by the audio clips' loader, which may run on another thread
    // A failure is cached too: a missing asset is reported once, not every frame it is asked for.
    struct Entry {
        std::shared_ptr<void> box;  // type-erased owner of the loaded asset
        const void* ptr = nullptr;
        std::string error;
    };
    std::map<std::pair<std::type_index, std::string>, Entry> cache;
    std::vector<std::string> loading;  // paths being loaded now, outermost first
};

State& S() {
    // Kept to the end of the process: freeing every cached asset at exit is work nobody sees.
    static State& s = *new State;
    return s;
}

// Asset paths are relative and stay inside the root: no "..", no absolute paths.
std::string CheckPath(const std::string& path) {
    if (path.empty()) return "empty asset path";
    if (path.front() == '/' || path.find('\\') != std::string::npos || path.find(':') != std::string::npos)
        return "asset path \"" + path + "\" must be relative to the resource folder";
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == ".." || part == ".") return "asset path \"" + path + "\" may not contain \".\" or \"..\"";
    return {};
}

// "Task 2" < "Task 10": runs of digits compare by value.
bool NaturalLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])), db = std::isdigit(static_cast<unsigned char>(b[j]));
        if (da && db) {
            std::size_t ie = i, je = j;
            while (ie < a.size() && std::isdigit(static_cast<unsigned char>(a[ie]))) ++ie;
            while (je < b.size() && std::isdigit(static_cast<unsigned char>(b[je]))) ++je;
            std::string na = a.substr(i, ie - i), nb = b.substr(j, je - j);
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ie;
            j = je;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    return a < b;  // same up to leading zeros: keep the order total
}

}  // namespace

void Resources::SetRoot(std::string folder) {
    Clear();
    S().root = std::move(folder);
    ++S().foldersVersion;
}

const std::string& Resources::Root() { return S().root; }

void Resources::SetOverlay(std::string folder) {
    Clear();
    S().overlay = std::move(folder);
    ++S().foldersVersion;
}

const std::string& Resources::Overlay() { return S().overlay; }

void Resources::SetGenerated(std::string folder) {
    Clear();
    S().generated = std::move(folder);
    ++S().foldersVersion;
}

const std::string& Resources::Generated() { return S().generated; }
std::uint64_t Resources::FoldersVersion() { return S().foldersVersion.load(); }

void Resources::Clear() { S().cache.clear(); }
std::size_t Resources::CachedCount() { return S().cache.size(); }

Result<AssetFile> Resources::Locate(const std::string& path, std::span<const std::string_view> extensions) {
    if (auto bad = CheckPath(path); !bad.empty()) return Result<AssetFile>::Fail(bad);
    const State& s = S();
    std::string folders;
    for (const std::string* folder : {&s.overlay, &s.generated, &s.root}) {
        if (folder->empty() && folder != &s.root) continue;  // an empty root is the working directory
        for (std::string_view ext : extensions) {
            const fs::path p = fs::path(*folder) / (path + std::string(ext));
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return AssetFile{path, p.string(), path + std::string(ext)};
        }
        folders += (folders.empty() ? "\"" : ", \"") + *folder + "\"";
    }
    std::string tried;
    for (std::string_view ext : extensions) tried += (tried.empty() ? "" : ", ") + path + std::string(ext);
    return Result<AssetFile>::Fail("no asset \"" + path + "\" (looked for " + tried + " in " + folders + ")");
}

Result<std::string> Resources::ReadText(const AssetFile& f) {
    // Straight into a string of the file's size: a start reads some ninety of these.
    const int fd = ::open(f.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Result<std::string>::Fail(f.displayName + ": cannot open the file");
    struct stat st {};
    std::string text;
    bool ok = ::fstat(fd, &st) == 0;
    // One byte more than its size, so the read that finds the end needs no new buffer.
    if (ok) text.resize(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1);
    std::size_t got = 0;
    while (ok) {
        // Past the size fstat gave, in case the file grew: read to its end either way.
        if (got == text.size()) text.resize(text.size() + 4096);
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok) return Result<std::string>::Fail(f.displayName + ": read error");
    text.resize(got);
    return text;
}

Result<std::vector<std::string>> Resources::List(const std::string& pattern, std::span<const std::string_view> extensions) {
    std::string folder = pattern;
    if (folder.size() >= 2 && folder.compare(folder.size() - 2, 2, "/*") == 0) folder.resize(folder.size() - 2);
    else if (folder == "*") folder.clear();
    if (!folder.empty())
        if (auto bad = CheckPath(folder); !bad.empty()) return Result<std::vector<std::string>>::Fail("Resources: " + bad);
    const fs::path dir = fs::path(S().root) / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return Result<std::vector<std::string>>::Fail("Resources: no folder \"" + folder + "\" in \"" + S().root + "\"");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec)) continue;
        const std::string file = e.path().filename().string();
        for (std::string_view ext : extensions) {
            if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0) {
                std::string stem = file.substr(0, file.size() - ext.size());
                std::string p = folder.empty() ? stem : folder + "/" + stem;
                if (std::find(names.begin(), names.end(), p) == names.end()) names.push_back(std::move(p));
                break;
            }
        }
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

Result<const void*> Resources::LoadErased(std::type_index type, const std::string& path,
                                          std::span<const std::string_view> extensions, BoxLoader loader) {
    State& s = S();
    const auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) {
        if (!it->second.error.empty()) return Result<const void*>::Fail(it->second.error);
        return it->second.ptr;
    }
    // An asset that (through its references) asks for itself would never finish.
    if (std::find(s.loading.begin(), s.loading.end(), path) != s.loading.end()) {
        std::string chain;
        auto from = std::find(s.loading.begin(), s.loading.end(), path);
        for (auto it = from; it != s.loading.end(); ++it) chain += "\"" + *it + "\" -> ";
        return Result<const void*>::Fail("reference cycle: " + chain + "\"" + path + "\"");
    }
    auto file = Locate(path, extensions);
    State::Entry entry;
    if (!file) {
        entry.error = "Resources: " + file.error;
    } else {
        s.loading.push_back(path);
        auto boxed = loader(file.value);
        s.loading.pop_back();
        if (!boxed) {
            entry.error = boxed.error;
        } else {
            entry.ptr = boxed.value->ptr;
            entry.box = std::shared_ptr<void>(boxed.value.release(), [](void* p) { delete static_cast<Box*>(p); });
        }
    }
    auto& stored = s.cache[key] = std::move(entry);
    if (!stored.error.empty()) return Result<const void*>::Fail(stored.error);
    return stored.ptr;
}

Status ReadDataAsset(const AssetFile& f, const FieldTableBase& table, void* out) {
    auto text = Resources::ReadText(f);
    if (!text) return Status::Fail(text.error);
    auto json = ParseJson(text.value, f.displayName);
    if (!json) return Status::Fail(json.error);
    FieldReader reader(f.displayName);
    table.Read(out, json.value, reader);
    if (reader.failed()) return Status::Fail(reader.ErrorText());
    return {};
}

}  // namespace Engine
