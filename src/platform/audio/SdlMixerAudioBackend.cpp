/*
 * Plays clips through SDL_mixer. DoPlay gets a chunk already converted to the device's format and
 * the wanted pitch from ChunkFor, and StartOnFreeChannel puts it on a mixer channel. Channels are
 * reused, so channelOwner_ and voiceChannel_ record the pairing from both sides, and a voice
 * counts as present only while the two agree. When open_ is false, calls on voices go to silent_
 * instead.
 */
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace Engine {
namespace {
constexpr int kFrequency = 44100;
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 128;
constexpr int kPitchSteps = 100;  // cache converted chunks per 1/100 of pitch

// Rounds to the nearest step, so close pitches share a chunk: 1.254 gives 125 and 1.256 gives 126.
int PitchKey(float pitch) { return static_cast<int>(std::lround(pitch * kPitchSteps)); }

// While the device opens, standard error goes nowhere: the sound libraries write their own
// lines there (ALSA one per card it cannot find), and ours says in one line what happened.
class QuietStderr {
public:
    // Flushing first sends text already buffered to the real standard error. The redirection
    // covers the whole process, other threads included, so the object should live briefly. It is
    // skipped when dup fails, since there would be no way back.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        // Sends what was buffered in the meantime to the null device before the real descriptor
        // returns.
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
}  // namespace

SdlMixerAudioBackend::SdlMixerAudioBackend() {
    // Declared outside the block so that the outcome is logged only after standard error is
    // restored.
    int initialised = 0, opened = 0;
    {
        QuietStderr quiet;
        initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (initialised == 0) opened = Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024);
    }
    if (initialised != 0) {
        Log::System(LogLevel::Warning, std::string("Audio: no sound system (") + SDL_GetError() + "); carrying on silent");
        return;
    }
    // Set before the device result is looked at, so the destructor shuts the audio subsystem down
    // even if no device opened.
    audioInitialised_ = true;
    if (opened != 0) {
        Log::System(LogLevel::Warning, std::string("Audio: no sound device (") + Mix_GetError() + "); carrying on silent");
        return;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 0) {
        Log::System(LogLevel::Warning, std::string("Audio: device did not report its format (") + Mix_GetError() + "); carrying on silent");
        // Closed here because open_ is not set yet, and the destructor closes the device only when
        // it is.
        Mix_CloseAudio();
        return;
    }
    open_ = true;
    frequency_ = freq;
    channels_ = channels;
    format_ = format;
    const int allocated = Mix_AllocateChannels(kInitialChannels);
    // One entry per mixer channel, with 0 for no owner. The vector's size serves as the channel
    // count everywhere else, so it must follow each Mix_AllocateChannels.
    channelOwner_.assign(static_cast<std::size_t>(allocated), 0);
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (open_) {
        // Playback stops before the chunks are freed, as the mixer reads from their buffers, and
        // the device closes before the subsystem does.
        Mix_HaltChannel(-1);
        for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
        chunks_.clear();
        Mix_CloseAudio();
    }
    if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioBackend::ChunkFor(const AudioClipPtr& clip, float pitch) {
    const auto key = std::make_pair(clip.get(), PitchKey(pitch));
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second.chunk;

    // Declaring the source faster than it is recorded shortens and raises it: that is pitch.
    const int sourceRate = std::max(1, static_cast<int>(std::lround(clip->frequency() * (key.second / double(kPitchSteps)))));
    // The rate comes from the rounded key, not from the pitch passed in, so a cached chunk does
    // not depend on which caller made it. A 22050 Hz clip at pitch 1.5 is declared as 33075 Hz,
    // and one second of it plays in two thirds of a second.
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), sourceRate,
                                                 format_, static_cast<Uint8>(channels_), frequency_);
    if (!stream) {
        Log::System(LogLevel::Error, "Audio: cannot convert " + clip->name() + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    // This is where a clip loaded from a file gets decoded. If that fails the samples are empty,
    // and the conversion ends in the "produced no samples" branch.
    const auto& s = clip->samples();
    SDL_AudioStreamPut(stream, s.data(), static_cast<int>(s.size() * sizeof(std::int16_t)));
    // The stream holds back samples for resampling; without the flush the end of the clip would be
    // missing.
    SDL_AudioStreamFlush(stream);
    const int bytes = SDL_AudioStreamAvailable(stream);
    // Allocated with SDL_malloc because Mix_FreeChunk later releases it with SDL's own free.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(std::max(bytes, 1))));
    const int got = buffer ? SDL_AudioStreamGet(stream, buffer, bytes) : -1;
    SDL_FreeAudioStream(stream);
    if (got <= 0) {
        SDL_free(buffer);
        Log::System(LogLevel::Error, "Audio: converting " + clip->name() + " produced no samples");
        return nullptr;
    }
    // Mix_FreeChunk releases both the chunk and, since `allocated` is set, its buffer.
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!chunk) { SDL_free(buffer); return nullptr; }
    chunk->allocated = 1;
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(got);
    // Loudness is set per channel, so voices of different volumes can share one chunk.
    chunk->volume = MIX_MAX_VOLUME;
    chunks_[key] = {clip, chunk};
    chunkBytes_ += chunk->alen;
    // A rising-pitch effect makes a new chunk per step: past the budget, drop the ones
    // no channel is playing.
    if (chunkBytes_ > kChunkCacheBytes) TrimChunks(chunk);
    return chunk;
}

// Goes down to half the budget rather than just below it, so that the next few conversions do not
// each trigger another pass. `keep` is the chunk just made: no channel plays it yet, so it would
// look unused and be freed before its caller could start it. If the rest are in use, the cache
// stays above the target.
void SdlMixerAudioBackend::TrimChunks(const Mix_Chunk* keep) {
    std::vector<const Mix_Chunk*> inUse;
    for (int ch = 0; ch < static_cast<int>(channelOwner_.size()); ++ch)
        if (Mix_Playing(ch)) inUse.push_back(Mix_GetChunk(ch));
    for (auto it = chunks_.begin(); it != chunks_.end() && chunkBytes_ > kChunkCacheBytes / 2;) {
        Mix_Chunk* c = it->second.chunk;
        if (c == keep || std::find(inUse.begin(), inUse.end(), c) != inUse.end()) {
            ++it;
            continue;
        }
        // Takes off the same alen that ChunkFor added, and must read it before the chunk is freed.
        chunkBytes_ -= c->alen;
        Mix_FreeChunk(c);
        it = chunks_.erase(it);
    }
}

void SdlMixerAudioBackend::Prepare(const AudioClipPtr& clip, float pitch) {
    // Clamps as Play does, so the key made here is the one DoPlay will look up.
    if (open_ && clip) ChunkFor(clip, ClampPitch(pitch));
}

// Returns the channel, or -1 if none could be had. A paused channel still counts as playing, so
// its voice is not overwritten. Growth is by 16 at a time: from 32 channels it takes six steps to
// reach the limit of 128.
int SdlMixerAudioBackend::StartOnFreeChannel(Mix_Chunk* chunk, bool loop, int volume) {
    for (;;) {
        for (int ch = 0; ch < static_cast<int>(channelOwner_.size()); ++ch) {
            if (Mix_Playing(ch)) continue;
            // Volume before start, so the first buffer does not go out at the previous voice's volume.
            Mix_Volume(ch, volume);
            return Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
        }
        if (static_cast<int>(channelOwner_.size()) >= kMaxChannels) return -1;
        // Many overlapping effects: grow the mixer rather than drop a sound.
        const int allocated = Mix_AllocateChannels(static_cast<int>(channelOwner_.size()) + 16);
        // Without growth the scan would find the same busy channels again, so giving up here keeps
        // the outer loop from running forever.
        if (allocated <= static_cast<int>(channelOwner_.size())) return -1;
        channelOwner_.resize(static_cast<std::size_t>(allocated), 0);
    }
}

VoiceId SdlMixerAudioBackend::DoPlay(const AudioClipPtr& clip, const VoiceDesc& desc) {
    // silent_ numbers its voices separately from next_, so open_ must not change while ids are in
    // use.
    if (!open_) return silent_.Play(clip, desc);
    Mix_Chunk* chunk = ChunkFor(clip, desc.pitch);
    if (!chunk) return 0;
    // Maps 0..1 onto the mixer's range, where MIX_MAX_VOLUME is 128: 0.5 becomes 64.
    const int ch = StartOnFreeChannel(chunk, desc.loop, static_cast<int>(std::lround(desc.volume * MIX_MAX_VOLUME)));
    if (ch < 0) {
        Log::System(LogLevel::Warning, "Audio: no free channel for " + clip->name());
        return 0;
    }
    const VoiceId id = next_++;
    // Taking over the entry is what ends the previous voice's claim. If voice 7 finished on
    // channel 3 and voice 12 starts there, the owner becomes 12, ChannelOf(7) gives -1, and the
    // loop below removes 7 from the map.
    channelOwner_[static_cast<std::size_t>(ch)] = id;
    voiceChannel_[id] = ch;
    // Forget voices whose channels have been taken over, so the map stays small.
    for (auto it = voiceChannel_.begin(); it != voiceChannel_.end();) {
        if (channelOwner_[static_cast<std::size_t>(it->second)] != it->first) it = voiceChannel_.erase(it);
        else ++it;
    }
    return id;
}

// Both maps must agree, or a call meant for a finished voice would act on the one that now has its
// channel.
int SdlMixerAudioBackend::ChannelOf(VoiceId voice) const {
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end()) return -1;
    return channelOwner_[static_cast<std::size_t>(it->second)] == voice ? it->second : -1;
}

void SdlMixerAudioBackend::Stop(VoiceId voice) {
    if (!open_) return silent_.Stop(voice);
    if (int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        // Clearing both sides makes the id unknown at once, so stopping it twice does nothing.
        channelOwner_[static_cast<std::size_t>(ch)] = 0;
        voiceChannel_.erase(voice);
    }
}

void SdlMixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
    if (!open_) return silent_.SetPaused(voice, paused);
    if (int ch = ChannelOf(voice); ch >= 0) paused ? Mix_Pause(ch) : Mix_Resume(ch);
}

void SdlMixerAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (!open_) return silent_.SetVolume(voice, volume);
    // Clamped here because this call, unlike DoPlay, does not come through Play.
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)));
}

void SdlMixerAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (!open_) silent_.SetPitch(voice, pitch);
    // A converted chunk cannot change speed while it plays; the next play uses the new pitch.
}

bool SdlMixerAudioBackend::IsActive(VoiceId voice) const {
    if (!open_) return silent_.IsActive(voice);
    const int ch = ChannelOf(voice);
    // A voice that ends by itself keeps its channel entry until the channel is reused, so
    // ownership alone does not show that it still sounds.
    return ch >= 0 && Mix_Playing(ch) != 0;  // Mix_Playing counts paused channels too
}

void SdlMixerAudioBackend::StopAll() {
    if (!open_) return silent_.StopAll();
    // -1 halts all channels. The converted chunks stay cached for later plays.
    Mix_HaltChannel(-1);
    std::fill(channelOwner_.begin(), channelOwner_.end(), 0);
    voiceChannel_.clear();
}

}  // namespace Engine
