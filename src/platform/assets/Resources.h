#pragma once
// Assets by path, without extension, under one root folder (the game's assets/):
//     Resources::Load<TaskData>("Daily Tasks/Task 1")
//     Resources::LoadAll<TaskData>("Daily Tasks/*")      every asset in the folder, sorted
// Each path loads once and stays cached until Clear(). Nothing throws: a failure comes
// back as a result whose error names the file (and the field, for data assets).
#include "platform/assets/Fields.h"
#include "platform/assets/Result.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Engine {

// One asset's file, as a loader sees it.
struct AssetFile {
    std::string path;         // "Locations/Location 12"
    std::string file;         // the file on disk
    std::string displayName;  // "Locations/Location 12.json": what error messages name
};

// How a type of asset is read. Types that declare Fields() are JSON data assets out of
// the box; other asset kinds (sounds, textures) specialise this next to their type:
//     template <> struct AssetLoader<AudioClip> {
//         static constexpr std::string_view extensions[] = {".wav"};
//         static Result<std::unique_ptr<AudioClip>> Load(const AssetFile& f);
//     };
template <class T>
struct AssetLoader;

template <class T> Result<std::unique_ptr<T>> LoadDataAsset(const AssetFile& f);

// The body is a separate function template: clang does not take an out-of-line member of
// a constrained partial specialisation.
template <HasFields T>
struct AssetLoader<T> {
    static constexpr std::string_view extensions[] = {".json"};
    static Result<std::unique_ptr<T>> Load(const AssetFile& f) { return LoadDataAsset<T>(f); }
};

class Resources {
public:
    // Relative paths are taken from the working directory. Clears the cache.
    static void SetRoot(std::string folder);
    static const std::string& Root();
    // A folder whose files stand in for the root's files of the same path: a build
    // flavour (release) ships its own values of a few settings this way. Empty for none.
    // Clears the cache.
    static void SetOverlay(std::string folder);
    static const std::string& Overlay();
    // The folder the build writes the assets it makes into (sounds, textures), searched
    // after the overlay and before the root. The build's own folder by default; empty for
    // none. Clears the cache.
    static void SetGenerated(std::string folder);
    static const std::string& Generated();
    // Changes whenever a folder above changes: caches kept elsewhere (audio clips) drop
    // their entries when it does.
    static std::uint64_t FoldersVersion();

    template <class T>
    static Result<const T*> Load(const std::string& path) {
        auto r = LoadErased(typeid(T), path, AssetLoader<T>::extensions, &LoadBoxed<T>);
        Result<const T*> out(static_cast<const T*>(r.value));
        out.error = std::move(r.error);
        return out;
    }

    // "Folder/*" (or "Folder"): every asset of the folder in natural order ("Task 2"
    // before "Task 10"). Assets that fail are named in the error; the rest still load.
    template <class T>
    static Result<std::vector<const T*>> LoadAll(const std::string& pattern) {
        Result<std::vector<const T*>> out;
        auto names = List(pattern, AssetLoader<T>::extensions);
        out.error = names.error;
        for (const auto& p : names.value) {
            auto one = Load<T>(p);
            if (one.ok()) out.value.push_back(one.value);
            else out.error += (out.error.empty() ? "" : "\n") + one.error;
        }
        return out;
    }

    // Asset paths (no extension) in a folder of the root, non-recursive, in natural order.
    static Result<std::vector<std::string>> List(const std::string& pattern, std::span<const std::string_view> extensions);
    static Result<std::string> ReadText(const AssetFile& f);
    // The one place asset files are found, for data assets, textures and sounds alike: the
    // overlay's file, else the generated folder's, else the root's (in each folder the
    // first extension that exists). A path must be relative and stay inside the folders
    // (no "." or "..", no drive or backslash); the error names the path and, for a missing
    // file, what was looked for where.
    static Result<AssetFile> Locate(const std::string& path, std::span<const std::string_view> extensions);

    // Drops every cached asset; pointers handed out before are no longer valid.
    static void Clear();
    static std::size_t CachedCount();

private:
    struct Box {
        virtual ~Box() = default;
        const void* ptr = nullptr;
    };
    template <class T> struct TypedBox : Box {
        explicit TypedBox(std::unique_ptr<T> v) : value(std::move(v)) { ptr = value.get(); }
        std::unique_ptr<T> value;
    };
    using BoxLoader = Result<std::unique_ptr<Box>> (*)(const AssetFile&);

    template <class T>
    static Result<std::unique_ptr<Box>> LoadBoxed(const AssetFile& f) {
        auto r = AssetLoader<T>::Load(f);
        if (!r.ok() || !r.value) return Result<std::unique_ptr<Box>>::Fail(r.ok() ? f.displayName + ": loader returned nothing" : r.error);
        return std::unique_ptr<Box>(std::make_unique<TypedBox<T>>(std::move(r.value)));
    }
    static Result<const void*> LoadErased(std::type_index type, const std::string& path,
                                          std::span<const std::string_view> extensions, BoxLoader loader);
};

// A data asset's JSON text into its struct, shared by every Fields() type; the reading is
// out of line, so declaring a data asset type needs no JSON library.
Status ReadDataAsset(const AssetFile& f, const FieldTableBase& table, void* out);

template <class T>
Result<std::unique_ptr<T>> LoadDataAsset(const AssetFile& f) {
    auto out = std::make_unique<T>();
    if (Status s = ReadDataAsset(f, T::Fields(), out.get()); !s) return Result<std::unique_ptr<T>>::Fail(s.error);
    return out;
}

// A field naming another asset by path; loaded (once, through the cache) while the
// holder is read. Written as the path string, or null for none.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    const std::string& path() const { return path_; }
    const T* get() const { return asset_; }
    const T* operator->() const { return asset_; }
    const T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }

    // Loads by path; an empty path is an empty reference.
    Status Set(const std::string& path) {
        path_ = path;
        asset_ = nullptr;
        if (path.empty()) return {};
        auto r = Resources::Load<T>(path);
        if (!r) return Status::Fail(r.error);
        asset_ = r.value;
        return {};
    }

private:
    std::string path_;
    const T* asset_ = nullptr;
};


}  // namespace Engine
