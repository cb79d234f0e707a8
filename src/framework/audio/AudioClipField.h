#pragma once
// Sound clips in templates and data assets are written as resource paths: "Sounds/KX_button".
#include "platform/assets/FieldReaders.h"
#include "platform/audio/AudioClips.h"

namespace Engine {

template <>
struct FieldCodec<AudioClipPtr> : PlainCopy {
    static void Read(AudioClipPtr& out, const Json& j, FieldReader& r) {
        if (j.is_null()) { out = nullptr; return; }
        if (!j.is_string()) return detail::ExpectedError(r, "a sound path", j);
        AudioClipResult loaded = AudioClips::Load(j.get<std::string>());
        if (!loaded) return r.Error(loaded.error);
        out = loaded.clip;
    }
    static Json Write(const AudioClipPtr& v) { return v ? Json(v->path()) : Json(); }
};

}  // namespace Engine
