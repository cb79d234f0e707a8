// The synthesised effects the build writes: every clip the game loads exists, sounds,
// is short, starts and ends quietly, and no two are the same.
#include "platform/audio/AudioClips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace Engine;

namespace {
struct Expected { const char* path; bool jingle; };
// Paths are matched as written, inner spaces included; the one ending in "Go " keeps its trailing
// space.
const Expected kClips[] = {
    {"Sounds/KX_balloon", false},       {"Sounds/KX_button", false},
    {"Sounds/KX_fireworks", false},     {"Sounds/KX_level_complete", true},
    {"Sounds/KX_level_fail", true},     {"Sounds/KX_new skin_open", false},
    {"Sounds/KX_randomizer", false},    {"Sounds/KX_robot_explosion", false},
    {"Sounds/KX_shoot_rope", false},    {"Sounds/KX_skin_button", false},
    {"Sounds/KX_Lets_Go ", true},       {"Sounds/KX_rope_connect", false},
    {"Sounds/KX_boss damage", false},   {"Sounds/KX_electrocuting", false},
    {"Sounds/KX_trampoline", false},    {"Sounds/KX_machine gun", false},
    {"Sounds/KX_catapult", false},      {"Sounds/KX_robot_collision", false},
};
}  // namespace

// Loads each clip in turn, measures its samples, and keeps it so that the pairs can be compared
// once all are loaded.
TEST(GeneratedSounds, EveryClipLoadsSoundsAndDiffers) {
    std::vector<AudioClipPtr> loaded;
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.path);
        AudioClipResult r = AudioClips::Load(e.path);
        ASSERT_TRUE(r) << r.error;
        const AudioClip& c = *r.clip;
        EXPECT_EQ(c.channels(), 1);
        EXPECT_EQ(c.frequency(), 44100);
        EXPECT_GT(c.length(), 0.05f);
        // Jingles may run up to 3 s, other effects up to 2 s.
        EXPECT_LT(c.length(), e.jingle ? 3.0f : 2.0f);

        const auto& s = c.samples();
        int peak = 0;
        double energy = 0;
        for (std::int16_t v : s) {
            // Widened to int before abs, because -32768 has no positive counterpart in 16 bits.
            peak = std::max(peak, std::abs(int(v)));
            energy += double(v) * v;
        }
        // The root mean square tells sustained sound from a lone click: one sample of 30000 among
        // 44100 silent ones gives only about 143, well under the 1000 asked for below.
        const double rms = std::sqrt(energy / static_cast<double>(s.size()));
        EXPECT_GT(peak, 26000) << "peaks are normalised to just under full scale";
        EXPECT_LT(peak, 32767) << "no clipping";
        EXPECT_GT(rms, 1000) << "more than a blip of sound";
        // Faded ends: no click when the effect starts or is cut off at its end.
        EXPECT_LT(std::abs(int(s.front())), 300);
        EXPECT_LT(std::abs(int(s.back())), 300);
        loaded.push_back(r.clip);
    }
    // Starting j after i compares each pair once and no clip with itself, 153 pairs for 18 clips.
    // The sample contents are compared, so a copy under another name fails.
    for (std::size_t i = 0; i < loaded.size(); ++i)
        for (std::size_t j = i + 1; j < loaded.size(); ++j)
            EXPECT_NE(loaded[i]->samples(), loaded[j]->samples()) << loaded[i]->name() << " vs " << loaded[j]->name();
}
