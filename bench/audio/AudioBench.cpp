/*
 * Synthesises WAV data in memory and times the audio path in stages: decoding, loading effects by
 * name, one-shots through an AudioSource, and playback directly on a mixer backend. WavBytes
 * supplies the raw bytes and Tone turns them into a clip, so only the effect-loading benchmark
 * depends on sound resources. The one-shot benchmark replaces the shared current backend and must
 * put the old one back before its local clock disappears. The mixer benchmarks own their backend
 * instead, and select the dummy driver before constructing it.
 */
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace Engine;

namespace {

// Builds a 44-byte header followed by 16-bit mono samples at 44100 Hz. One second gives 44100
// frames, 88200 data bytes and an 88244-byte buffer; a fraction of a frame is dropped.
std::vector<std::uint8_t> WavBytes(double seconds) {
    const auto frames = static_cast<std::uint32_t>(seconds * 44100);
    std::vector<std::uint8_t> b(44 + frames * 2);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&b[at], &v, 2); };
    // The RIFF size leaves out its own first 8 bytes, hence 36 + data rather than 44 + data.
    std::memcpy(&b[0], "RIFF", 4); put32(4, 36 + frames * 2);
    std::memcpy(&b[8], "WAVEfmt ", 8); put32(16, 16); put16(20, 1); put16(22, 1);
    // These fields must agree: 44100 frames of 2 bytes each make 88200 bytes per second, with a
    // block size of 2 and 16 bits per sample.
    put32(24, 44100); put32(28, 88200); put16(32, 2); put16(34, 16);
    std::memcpy(&b[36], "data", 4); put32(40, frames * 2);
    // A sine of amplitude 8000 advancing 0.06 radians per frame, about 421 Hz. The cast keeps the
    // two's complement bits of negative samples, so -8000 is stored as 57536.
    for (std::uint32_t i = 0; i < frames; ++i) put16(44 + i * 2, static_cast<std::uint16_t>(std::lround(8000 * std::sin(i * 0.06))));
    return b;
}

AudioClipPtr Tone(double seconds) {
    auto bytes = WavBytes(seconds);
    return DecodeWav("Sounds/tone", bytes.data(), bytes.size(), "tone").clip;
}

void BM_DecodeWav1s(benchmark::State& state) {
    const auto bytes = WavBytes(1.0);
    for (auto _ : state) benchmark::DoNotOptimize(DecodeWav("Sounds/t", bytes.data(), bytes.size(), "t"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeWav1s);

// Cold load of every effect the game uses, from the generated files.
void BM_LoadAllEffectsCold(benchmark::State& state) {
    // Each name is appended to "Sounds/" unchanged, so the inner spaces and the one that ends
    // "KX_Lets_Go " are part of the key.
    const char* names[] = {"KX_balloon", "KX_button", "KX_fireworks", "KX_level_complete", "KX_level_fail",
                           "KX_new skin_open", "KX_randomizer", "KX_robot_explosion", "KX_shoot_rope",
                           "KX_skin_button", "KX_Lets_Go ", "KX_rope_connect", "KX_boss damage",
                           "KX_electrocuting", "KX_trampoline", "KX_machine gun", "KX_catapult", "KX_robot_collision"};
    for (auto _ : state) {
        // Emptied on every pass, or only the first would be cold. The clearing itself is timed
        // too.
        AudioClips::ClearCache();
        for (const char* n : names) {
            auto r = AudioClips::Load(std::string("Sounds/") + n);
            if (!r) state.SkipWithError(r.error.c_str());
            benchmark::DoNotOptimize(r);
        }
    }
}
BENCHMARK(BM_LoadAllEffectsCold)->Unit(benchmark::kMillisecond);

// A one-shot through a source on the null backend, one per frame of 1/60 s, with a clip
// of `range` milliseconds, so range/16.7 voices overlap in the steady state.
void BM_NullOneShotPerFrame(benchmark::State& state) {
    World world;
    double now = 0;
    // The backend reads time through a lambda that refers to the local clock, so no real time has
    // to pass for voices to expire. At 60 shots a second, a 100 ms clip overlaps about 6 voices
    // and a 2000 ms clip about 120.
    auto previous = AudioBackend::SetCurrent(std::make_unique<NullAudioBackend>([&now] { return now; }));
    auto clip = Tone(state.range(0) / 1000.0);
    AudioSource* src = world.CreateObject("s")->AddComponent<AudioSource>();
    for (auto _ : state) {
        now += 1.0 / 60;
        src->PlayOneShot(clip);
    }
    src->Stop();
    AudioBackend::SetCurrent(std::move(previous));
}
BENCHMARK(BM_NullOneShotPerFrame)->Arg(100)->Arg(2000);

// First play of a 1 s clip at a new pitch on a real mixer: mono resampled to the
// device's stereo format; later plays at the same pitch reuse the converted chunk.
void BM_SdlFirstPlayConversion(benchmark::State& state) {
    // SDL reads this variable when audio starts, so it must be set before the backend is
    // constructed.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetEnabled(false);
    SdlMixerAudioBackend backend;
    if (!backend.IsAudible()) {
        state.SkipWithError("no dummy audio driver");
        return;
    }
    auto bytes = WavBytes(1.0);
    float pitch = 0.5f;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh clip each time keeps an earlier conversion from being reused. The pitch climbs
        // by 0.01 and returns to 0.5 after about 150 steps, so within 200 iterations some pitches
        // recur, but on a different clip.
        auto clip = DecodeWav("Sounds/t", bytes.data(), bytes.size(), "t").clip;
        pitch = pitch >= 2.f ? 0.5f : pitch + 0.01f;
        state.ResumeTiming();
        benchmark::DoNotOptimize(backend.Play(clip, {1.f, pitch, false}));
        state.PauseTiming();
        backend.StopAll();
        state.ResumeTiming();
    }
    Log::SetEnabled(true);
}
BENCHMARK(BM_SdlFirstPlayConversion)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_SdlCachedPlay(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlMixerAudioBackend backend;
    if (!backend.IsAudible()) {
        state.SkipWithError("no dummy audio driver");
        return;
    }
    auto clip = Tone(1.0);
    // An untimed first play, so that the conversion is done before the loop starts.
    backend.Play(clip, {});
    for (auto _ : state) {
        const VoiceId v = backend.Play(clip, {0.5f, 1.f, false});
        // Stopping is timed with the play, and keeps voices from piling up across iterations.
        backend.Stop(v);
    }
}
BENCHMARK(BM_SdlCachedPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
