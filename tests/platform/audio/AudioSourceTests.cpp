/*
 * Drives AudioSource components against a NullAudioBackend that records plays and keeps voices, so
 * what would be heard can be checked as data. The fixture makes a new world, one speaker object
 * and its own current backend for each test. A test acts on the source, moves time on with
 * Advance, then reads the source's flags and the backend's play list, voice count and voice
 * volumes. The order of teardown matters, because sources reach the backend through the shared
 * current slot.
 */
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "support/WorldFixture.h"
#include "AudioTestClips.h"

#include <gtest/gtest.h>

using namespace Engine;
using QuilloTest::ToneClip;

namespace {

class AudioSourceTest : public QuilloTest::WorldFixture {
protected:
    // The raw pointer is taken before the move, since SetCurrent takes ownership. It hands back
    // the backend it replaces, which is kept for TearDown.
    void SetUp() override {
        WorldFixture::SetUp();
        auto b = std::make_unique<NullAudioBackend>();
        backend = b.get();
        previous = AudioBackend::SetCurrent(std::move(b));
        go = world->CreateObject("Speaker");
        source = go->AddComponent<AudioSource>();
    }
    // The world goes first, so sources are destroyed while a backend from the test is still
    // current. Only then is the earlier backend put back.
    void TearDown() override {
        world.reset();
        AudioBackend::SetCurrent(std::move(previous));
    }
    NullAudioBackend* backend = nullptr;
    std::unique_ptr<AudioBackend> previous;
    GameObject* go = nullptr;
    AudioSource* source = nullptr;
    AudioClipPtr half = ToneClip("Sounds/half", 0.5f);
    AudioClipPtr blip = ToneClip("Sounds/blip", 0.1f);
};

TEST_F(AudioSourceTest, PlayLastsTheClipLengthAndIsRecordedWithItsVolume) {
    std::vector<std::pair<std::string, float>> heard;
    backend->onPlay.Add(HandlerKey::Token(this, 1), [&](const std::string& clip, float volume) { heard.emplace_back(clip, volume); });
    source->SetClip(half);
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // 0.4 s is inside the 0.5 s clip; the next 0.2 s makes 0.6 s, past its end.
    Advance(0.4);
    EXPECT_TRUE(source->isPlaying());
    Advance(0.2);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(backend->plays().size(), 1u);
    EXPECT_EQ(backend->plays()[0].clip, "half");
    EXPECT_FLOAT_EQ(backend->plays()[0].volume, 0.5f);
    EXPECT_EQ(heard, (std::vector<std::pair<std::string, float>>{{"half", 0.5f}}));
}

TEST_F(AudioSourceTest, PitchLoopAndPauseChangeHowLongItSounds) {
    source->SetClip(half);
    source->SetPitch(2.f);  // twice as fast: over in a quarter second
    source->Play();
    Advance(0.3);
    EXPECT_FALSE(source->isPlaying());

    source->SetPitch(1.f);
    source->SetLoop(true);
    source->Play();
    // Four times the clip's length, so only looping can keep it sounding.
    Advance(2.0);
    EXPECT_TRUE(source->isPlaying());

    source->SetLoop(false);
    source->Play();
    // Uses 0.3 s of the 0.5 s clip. After the pause 0.2 s remain, so a further 0.3 s ends it.
    Advance(0.3);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->isPaused());
    Advance(1.0);  // paused time does not count
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Advance(0.3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowVolumeMuteAndStop) {
    source->SetClip(half);
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(blip, 0.5f);
    source->PlayOneShot(blip, 0.25f);
    ASSERT_EQ(backend->plays().size(), 3u);
    // A one-shot's scale multiplies the source volume: 0.8 * 0.5 = 0.4 and 0.8 * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(backend->plays()[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(backend->plays()[2].volume, 0.2f);
    EXPECT_EQ(backend->ActiveVoiceCount(), 3u);
    EXPECT_TRUE(source->isPlaying()) << "a one-shot does not replace the main clip";

    // Voice ids count up from 1 on a new backend: 1 is the main clip, 2 and 3 are the one-shots.
    source->SetMute(true);
    EXPECT_EQ(backend->VoiceVolume(1), 0.f);
    EXPECT_EQ(backend->VoiceVolume(2), 0.f);
    source->SetMute(false);
    EXPECT_FLOAT_EQ(backend->VoiceVolume(2), 0.4f) << "unmuting restores each voice's own scale";
    // Volume changes reach voices already playing: 0.5 * 1 for the main clip, 0.5 * 0.25 = 0.125
    // for voice 3.
    source->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(backend->VoiceVolume(1), 0.5f);
    EXPECT_FLOAT_EQ(backend->VoiceVolume(3), 0.125f);

    source->Stop();
    EXPECT_EQ(backend->ActiveVoiceCount(), 0u);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsInsteadOfStacking) {
    source->SetClip(half);
    source->Play();
    Advance(0.3);
    source->Play();
    EXPECT_EQ(backend->ActiveVoiceCount(), 1u);
    Advance(0.3);
    EXPECT_TRUE(source->isPlaying()) << "the restarted clip has 0.2 s left";
}

TEST_F(AudioSourceTest, LifecycleStartsAndStopsVoices) {
    // Created inactive, so adding the component and its clip plays nothing until SetActive(true).
    GameObject* later = world->CreateObject("Jukebox", nullptr, false);
    auto* s = later->AddComponent<AudioSource>();
    s->SetClip(half);
    EXPECT_TRUE(backend->plays().empty());
    later->SetActive(true);  // play on awake
    EXPECT_TRUE(s->isPlaying());
    later->SetActive(false);
    EXPECT_EQ(backend->ActiveVoiceCount(), 0u);

    QuilloTest::LogCapture log;
    s->Play();
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
    // Still the single play from waking up; the refused one was not recorded.
    EXPECT_EQ(backend->plays().size(), 1u);

    source->SetClip(half);
    source->SetLoop(true);
    source->Play();
    world->DestroyImmediate(go);
    EXPECT_EQ(backend->ActiveVoiceCount(), 0u) << "a destroyed source leaves nothing looping";
}

TEST_F(AudioSourceTest, ReplacingTheBackendOrphansOldVoicesSafely) {
    source->SetClip(half);
    source->SetLoop(true);
    source->Play();
    auto fresh = std::make_unique<NullAudioBackend>();
    NullAudioBackend* second = fresh.get();
    // The old backend is held until the end of the test, so it outlives the source's calls below.
    auto old = AudioBackend::SetCurrent(std::move(fresh));
    EXPECT_FALSE(source->isPlaying());
    source->Stop();  // must not touch voice ids that mean something else to the new backend
    source->PlayOneShot(blip);
    EXPECT_EQ(second->ActiveVoiceCount(), 1u);
    EXPECT_EQ(second->plays().size(), 1u);
    old.reset();
}

TEST_F(AudioSourceTest, PlayWithoutClipWarnsAndRecordsNothing) {
    QuilloTest::LogCapture log;
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains("no clip"));
    EXPECT_TRUE(backend->plays().empty());
}

}  // namespace
