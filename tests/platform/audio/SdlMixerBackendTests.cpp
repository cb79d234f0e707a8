// The SDL_mixer backend against SDL's own drivers: "disk" writes the mix to a file, so a
// test can hear what played; a driver that does not exist stands for a machine without
// a sound card.
#include "support/Skip.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "support/WorldFixture.h"
#include "AudioTestClips.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

using namespace Engine;

namespace {

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() { had_ ? (void)setenv(name_, old_.c_str(), 1) : (void)unsetenv(name_); }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

// Runs the disk driver for `seconds` of real time, optionally playing a clip, and
// returns the peak absolute sample the mix contained.
int PeakOfDiskMix(const std::string& file, const AudioClipPtr& clip, float volume, float pitch, bool* audible) {
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv out("SDL_DISKAUDIOFILE", file);
        SdlMixerAudioBackend backend;
        *audible = backend.IsAudible();
        if (!backend.IsAudible()) return -1;
        if (clip) {
            EXPECT_NE(backend.Play(clip, {volume, pitch, false}), 0u);
        }
        SDL_Delay(400);  // the disk driver consumes buffers at the device's real rate
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int peak = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto v = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(int(v)));
    }
    return bytes.empty() ? -2 : peak;
}

}  // namespace

TEST(SdlMixerBackend, APlayedClipReachesTheMix) {
    const std::string dir = QuilloTest::TempDir("disk-audio");
    auto tone = QuilloTest::ToneClip("Sounds/tone", 0.3f, 22050);  // a rate the device must convert
    bool audible = false;
    const int silent = PeakOfDiskMix(dir + "/silent.raw", nullptr, 1.f, 1.f, &audible);
    if (!audible) QUILLO_SKIP_UNLESS_CI("SDL was built without the disk audio driver");
    const int loud = PeakOfDiskMix(dir + "/loud.raw", tone, 1.f, 1.f, &audible);
    const int quiet = PeakOfDiskMix(dir + "/quiet.raw", tone, 0.25f, 1.5f, &audible);
    EXPECT_EQ(silent, 0) << "nothing played, nothing mixed";
    EXPECT_GT(loud, 8000) << "the tone's 12000 peak should come through";
    EXPECT_GT(quiet, 1000);
    EXPECT_LT(quiet, loud * 0.5) << "voice volume scales the mix";
}

TEST(SdlMixerBackend, WithoutADeviceItCarriesOnSilentAndStillTimesVoices) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    QuilloTest::LogCapture log;
    Engine::World world;
    SdlMixerAudioBackend backend;
    EXPECT_FALSE(backend.IsAudible());
    EXPECT_EQ(log.lines().size(), 1u) << "one line says why there is no sound";
    EXPECT_TRUE(log.Contains("carrying on silent"));

    std::vector<std::string> heard;
    backend.onPlay.Add(HandlerKey::Token(&heard, 1), [&](const std::string& c, float) { heard.push_back(c); });
    auto tone = QuilloTest::ToneClip("Sounds/tone", 0.2f);
    const VoiceId v = backend.Play(tone, {});
    backend.Play(tone, {});
    EXPECT_EQ(heard, (std::vector<std::string>{"tone", "tone"}));
    EXPECT_TRUE(backend.IsActive(v));
    for (int i = 0; i < 15; ++i) world.Frame(1.0 / 60);
    EXPECT_FALSE(backend.IsActive(v));
    EXPECT_EQ(log.lines().size(), 1u) << "playing while silent does not log again";
}

TEST(SdlMixerBackend, ManyPitchesStayWithinTheChunkBudgetWithoutFreeingAPlayingVoice) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlMixerAudioBackend backend;
    if (!backend.IsAudible()) QUILLO_SKIP_UNLESS_CI("SDL was built without the dummy audio driver");
    auto loop = QuilloTest::ToneClip("Sounds/loop", 1.0f);
    const VoiceId v = backend.Play(loop, {1.f, 0.5f, true});
    auto tone = QuilloTest::ToneClip("Sounds/tone", 2.0f);
    for (int i = 0; i < 250; ++i) backend.Prepare(tone, 0.5f + i * 0.01f);  // ~60 MB if all were kept
    EXPECT_LE(backend.cachedChunkBytes(), SdlMixerAudioBackend::kChunkCacheBytes);
    EXPECT_TRUE(backend.IsActive(v));
    SDL_Delay(50);  // the mixer thread keeps reading the looping voice's chunk
    EXPECT_NE(backend.Play(tone, {1.f, 1.f, false}), 0u);
}
