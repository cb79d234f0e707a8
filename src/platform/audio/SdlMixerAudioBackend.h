#pragma once
#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"

#include <map>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace Engine {

// Plays through SDL_mixer. Clips are converted to the device's format once per
// (clip, pitch) pair; pitch is done by resampling, so a running voice keeps the pitch
// it started with. When no device opens, it says so once and carries on silent,
// timing voices like the null backend so the game cannot tell.
class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;

    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    bool IsActive(VoiceId voice) const override;
    void StopAll() override;
    bool IsAudible() const override { return open_; }
    void Prepare(const AudioClipPtr& clip, float pitch = 1.f) override;
    const char* Name() const override { return open_ ? "sdl_mixer" : "sdl_mixer (silent)"; }

    // The device format actually obtained (zero when silent).
    int deviceFrequency() const { return frequency_; }
    int deviceChannels() const { return channels_; }
    std::size_t cachedChunkBytes() const { return chunkBytes_; }
    static constexpr std::size_t kChunkCacheBytes = 32u << 20;

protected:
    VoiceId DoPlay(const AudioClipPtr& clip, const VoiceDesc& desc) override;

private:
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch);
    int ChannelOf(VoiceId voice) const;  // -1 when the voice no longer owns a channel
    void TrimChunks(const Mix_Chunk* keep);
    int StartOnFreeChannel(Mix_Chunk* chunk, bool loop, int volume);

    bool open_ = false;
    bool audioInitialised_ = false;
    int frequency_ = 0;
    int channels_ = 0;
    unsigned short format_ = 0;
    VoiceId next_ = 1;
    std::vector<VoiceId> channelOwner_;  // which voice last started on each mixer channel
    std::map<VoiceId, int> voiceChannel_;
    struct CachedChunk { AudioClipPtr clip; Mix_Chunk* chunk; };
    std::map<std::pair<const AudioClip*, int>, CachedChunk> chunks_;
    std::size_t chunkBytes_ = 0;
    NullAudioBackend silent_;
};

}  // namespace Engine
