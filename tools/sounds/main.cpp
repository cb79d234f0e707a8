// Writes the game's effect sounds as 16-bit mono 44.1 kHz WAV files.
//   quillo_sounds <output folder>
#include "common/WriteIfChanged.h"
#include "Effects.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Low byte first, as RIFF requires, whatever the host's byte order: 0x1234 goes out as 34 12.
void Put16(std::string& out, unsigned v) { out.push_back(char(v & 0xFF)); out.push_back(char((v >> 8) & 0xFF)); }
void Put32(std::string& out, unsigned v) { Put16(out, v & 0xFFFF); Put16(out, v >> 16); }

std::string EncodeWav(const Sounds::Buffer& samples) {
    const unsigned dataBytes = static_cast<unsigned>(samples.size() * 2);
    std::string out = "RIFF";
    // Counts everything after this field: 36 more header bytes plus the samples. Ten samples give
    // 20 data bytes, 56 here and a 64-byte file.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, Sounds::kRate);
    Put32(out, Sounds::kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping before scaling keeps an overshoot from wrapping to the opposite sign. Full
        // scale is symmetric, -32767 to 32767, and the mask below keeps the two's complement bits,
        // so -1 is stored as 0xFFFF.
        const long v = std::lround(std::fmax(-1.f, std::fmin(1.f, s)) * 32767.f);
        Put16(out, static_cast<unsigned>(v) & 0xFFFF);
    }
    return out;
}

using Tools::WriteIfChanged;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // A folder that already exists is not an error, so repeated runs pass.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "quillo_sounds: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const Sounds::Effect& e : Sounds::AllEffects()) {
        Sounds::Buffer b = e.make();
        // Works in place and must precede encoding: it scales the peak to 0.89, inside the
        // encoder's clamp.
        Sounds::Finish(b);
        const std::filesystem::path file = dir / (e.file + ".wav");
        // The first failure ends the run; effects handled earlier keep their files.
        if (!WriteIfChanged(file, EncodeWav(b))) {
            std::fprintf(stderr, "quillo_sounds: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
