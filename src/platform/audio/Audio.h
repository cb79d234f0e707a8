#pragma once
// Everything game code needs for sound: clips by resource path, sources, backends.
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerAudioBackend.h"
