/*
 * Turns play, stop, volume and mute requests on a scene object into calls on the current
 * AudioOutput backend. The source keeps its own picture of the main voice: Play stores the start
 * time, the loop flag and the clip length, and isPlaying and time work from those alone, without
 * asking the backend. One-shots leave that state untouched.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioOutput.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
// Ids start at 1, so 0, the default in AudioVoice, names no source.
std::uint64_t NextSourceId() {
    static std::uint64_t s_next = 0;
    return ++s_next;
}
}  // namespace

AudioSource::AudioSource() : _id(NextSourceId()) {}

AudioVoice AudioSource::Voice(float volumeScale) const {
    return AudioVoice{.sourceId = _id,
                      .sourceName = gameObject().name(),
                      .volume = std::clamp(_volume * volumeScale, 0.0f, 1.0f),
                      .muted = _mute};
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would pass NaN through, so a volume that is not finite becomes silence.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    AudioOutput::Backend().SetVolume(_id, _volume);
}

void AudioSource::SetMute(bool mute) {
    if (_mute == mute) return;
    _mute = mute;
    AudioOutput::Backend().SetMute(_id, mute);
}

void AudioSource::Play() {
    if (!clip) {
        Log::W("AudioSource", fmt::format("Play without a clip; object={}", gameObject().name()));
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::W("AudioSource",
               fmt::format("Play on an inactive source; object={}", gameObject().name()));
        return;
    }
    _playing = true;
    // Copied because `loop` and `clip` are public and may change while the voice still plays with
    // the old values.
    _playingLoop = loop;
    _startedAt = Time::realtimeSinceStartup;
    _length = clip->lengthSeconds;
    AudioOutput::Backend().Play(Voice(1), clip, loop);
}

void AudioSource::Stop() {
    // _playing stays true after an unlooped clip runs out, so a Stop that late still reaches the
    // backend.
    if (!_playing) return;
    _playing = false;
    AudioOutput::Backend().Stop(_id);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::W("AudioSource",
               fmt::format("PlayOneShot without a clip; object={}", gameObject().name()));
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::W("AudioSource",
               fmt::format("PlayOneShot on an inactive source; object={}", gameObject().name()));
        return;
    }
    AudioOutput::Backend().PlayOneShot(Voice(volumeScale), oneShot);
}

bool AudioSource::isPlaying() const {
    if (!_playing) return false;
    if (_playingLoop || _length <= 0) return true;
    return Time::realtimeSinceStartup - _startedAt < _length;
}

double AudioSource::time() const {
    if (!_playing) return 0;
    double t = Time::realtimeSinceStartup - _startedAt;
    // Ten seconds into a 4-second clip this gives 2 when looped and 4 when played once; with an
    // unknown length the elapsed time is returned as it is.
    if (_length > 0) t = _playingLoop ? std::fmod(t, _length) : std::min(t, _length);
    return t;
}

bool AudioSource::SetClip(std::string_view path) {
    clip = Resources::Load<AudioClip>(path);
    return clip != nullptr;
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // Unlike the Stop in OnDisable, this also ends one-shots that are still sounding.
    AudioOutput::Backend().Release(_id);
}

void AudioSource::Register() {
    ComponentRegistry::Register<AudioSource>("AudioSource")
        .Field("clip",
               [](AudioSource& s, const nlohmann::json& v, FieldContext& ctx) {
                   // An explicit null means no clip and is not an error.
                   if (v.is_null()) return;
                   if (!v.is_string() || !s.SetClip(v.get<std::string>()))
                       ctx.Fail("clip must be the resource path of an audio clip");
               })
        .Field("volume",
               [](AudioSource& s, const nlohmann::json& v, FieldContext& ctx) {
                   if (!v.is_number()) return ctx.Fail("volume must be a number");
                   // No backend call here: the next play carries the value in its AudioVoice.
                   s._volume = std::clamp(v.get<float>(), 0.0f, 1.0f);
               })
        .Field("mute",
               [](AudioSource& s, const nlohmann::json& v, FieldContext& ctx) {
                   if (!v.is_boolean()) return ctx.Fail("mute must be true or false");
                   s._mute = v.get<bool>();
               })
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace Engine
