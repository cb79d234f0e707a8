/*
 * Checks sound effects, muting and music cross-fading against a null backend that keeps a log of
 * plays. The fixture installs that backend, then launches the process; tests drive the static
 * manager and read the outcome from the play log or from the volumes of the behaviour's music
 * sources. The mute switch goes through the save layer, so it can also be checked across a
 * relaunch.
 */
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioManagerBehaviour.h"
#include "framework/save/SaveManager.h"
#include "framework/save/VantorSaveKeys.h"
#include "framework/ProcessFixture.h"
#include "platform/audio/NullAudioBackend.h"

#include <memory>
#include <vector>

using namespace Vantor::Scripts::Systems;
using Audio::AudioManager;

namespace {
// The clip holds 4410 mono samples at 44100 Hz, a tenth of a second at constant level. The folder
// prefix does not show up in the play log, where this clip appears under the bare name.
Engine::AudioClipPtr MakeClip(const char* name) {
    return std::make_shared<Engine::AudioClip>(std::string("Sounds/") + name, std::vector<std::int16_t>(4410, 1000), 1, 44100);
}

class Sound : public QuilloTest::ProcessFixture {
protected:
    void SetUp() override {
        ProcessFixture::SetUp();
        auto backend = std::make_unique<Engine::NullAudioBackend>();
        // Ownership moves away on the next line, so the raw pointer has to be taken first. It must
        // not be used once TearDown has replaced the backend.
        null = backend.get();
        Engine::AudioBackend::SetCurrent(std::move(backend));
        Launch();
    }
    void TearDown() override {
        // The process goes down while the backend is still installed, so shutdown code that
        // touches audio still finds one.
        ProcessFixture::TearDown();
        Engine::AudioBackend::SetCurrent(nullptr);
    }
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto& p : null->plays()) out.push_back(p.clip);
        return out;
    }
    Engine::NullAudioBackend* null = nullptr;
};
}  // namespace

TEST_F(Sound, FreshInstallIsNotMutedAndTheSwitchIsWrittenBack) {
    EXPECT_FALSE(AudioManager::IsMuted());
    EXPECT_TRUE(Save::SaveManager::Exists(Save::VantorSaveKeys::IsMuted));
    auto* b = AudioManager::Behaviour();
    EXPECT_EQ(b->gameObject()->Path(), "Systems Managers Behaviours/Audio Manager Behaviour");
    EXPECT_NE(world().Find("Systems Managers Behaviours/Audio Manager Behaviour/Music Audio Sources/Music Audio Source 2"), nullptr);
    EXPECT_FLOAT_EQ(b->MusicSource(0)->volume(), 0.25f);
}

TEST_F(Sound, MutedEffectsPlayNothingAndUnmutingRestoresThem) {
    auto click = MakeClip("KX_button");
    AudioManager::PlaySfx(click, 1);
    AudioManager::Mute();
    AudioManager::PlaySfx(click, 1);
    AudioManager::PlaySfx(nullptr, 1);  // an empty clip plays nothing either
    // Of the three calls so far only the one before Mute is logged: a muted effect is dropped, not
    // played at zero volume.
    EXPECT_EQ(Played(), (std::vector<std::string>{"KX_button"}));
    EXPECT_FLOAT_EQ(AudioManager::Behaviour()->MusicSource(1)->volume(), 0.f);
    AudioManager::UnMute();
    AudioManager::PlaySfx(click, 1);
    EXPECT_EQ(Played().size(), 2u);
}

TEST_F(Sound, MuteSurvivesARelaunchAndEveryWriteRaisesTheEvent) {
    int heard = 0;
    AudioManager::OnAudioStateChange.Add(Engine::HandlerKey::Token(&heard, 0), [&] { ++heard; });
    AudioManager::Mute();
    // Already muted, yet the event fires again, because it follows writes and not changes of
    // value.
    AudioManager::Mute();
    EXPECT_EQ(heard, 2);
    Relaunch();
    EXPECT_TRUE(AudioManager::IsMuted());
}

TEST_F(Sound, MusicCrossFadesToTheOtherSource) {
    auto song = MakeClip("song");
    AudioManager::PlayMusic(song, 0.5f);
    auto* b = AudioManager::Behaviour();
    // The active index switches at once, before a frame has run; only the volumes need the 40
    // frames to settle.
    EXPECT_EQ(b->ActiveMusicSourceIndex(), 1);
    Frames(40);
    EXPECT_FLOAT_EQ(b->MusicSource(1)->volume(), 0.25f);
    EXPECT_FLOAT_EQ(b->MusicSource(0)->volume(), 0.f);
}
