// Paints the game's textures and writes them as PNG files.
//   quillo_textures <output folder>
// The output folder is the generated assets' "Textures"; a recipe of another folder
// ("Icons") is written into that folder beside it, or into a folder of that name inside
// the output folder when the output folder is not a "Textures" folder (a test's scratch
// folder): nothing is ever written above a folder it was not given.
#include "common/WriteIfChanged.h"
#include "Recipes.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

void Append(void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size); }

using Tools::WriteIfChanged;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "quillo_textures: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const Textures::Recipe& r : Textures::AllRecipes()) {
        Textures::Canvas canvas(r.width, r.height);
        r.paint(canvas);
        const auto pixels = canvas.Rgba8();
        std::string png;
        if (!stbi_write_png_to_func(Append, &png, r.width, r.height, 4, pixels.data(), r.width * 4)) {
            std::fprintf(stderr, "quillo_textures: cannot encode %s\n", r.name.c_str());
            return 1;
        }
        const std::filesystem::path folder = r.folder == "Textures"         ? dir
                                             : dir.filename() == "Textures" ? dir.parent_path() / r.folder
                                                                            : dir / r.folder;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            std::fprintf(stderr, "quillo_textures: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
            return 1;
        }
        const std::filesystem::path file = folder / (r.name + ".png");
        if (!WriteIfChanged(file, png)) {
            std::fprintf(stderr, "quillo_textures: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
