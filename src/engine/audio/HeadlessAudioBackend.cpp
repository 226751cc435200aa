/*
 * Stands in for a sound device with two pieces of state: a bounded queue of play records, and a
 * map holding each source's playing and muted flags. Both play calls update the map and then
 * append a record, while Stop, SetMute and Release touch only the map. No clip length is followed,
 * so a clip played once counts as playing until Stop or Release.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace Engine {

void HeadlessAudioBackend::Record(const AudioVoice& voice, const AudioClip& clip, bool loop,
                                  bool oneShot) {
    // The oldest record goes first, while _total counts on: after 1030 plays there are 1024
    // records and a total of 1030.
    if (_records.size() >= kMaxRecords) _records.pop_front();
    _records.push_back(AudioPlayRecord{.source = voice.sourceName,
                                       .clip = clip.name,
                                       .volume = voice.volume,
                                       .loop = loop,
                                       .oneShot = oneShot,
                                       .muted = voice.muted,
                                       .realtime = Time::realtimeSinceStartup});
    ++_total;
}

void HeadlessAudioBackend::Play(const AudioVoice& voice,
                                const std::shared_ptr<const AudioClip>& clip, bool loop) {
    if (!clip) return;
    Voice& v = _voices[voice.sourceId];
    v.playing = true;
    v.muted = voice.muted;
    Record(voice, *clip, loop, false);
}

void HeadlessAudioBackend::PlayOneShot(const AudioVoice& voice,
                                       const std::shared_ptr<const AudioClip>& clip) {
    if (!clip) return;
    // The playing flag is left alone, since it describes the main voice only.
    _voices[voice.sourceId].muted = voice.muted;
    Record(voice, *clip, false, true);
}

void HeadlessAudioBackend::Stop(std::uint64_t sourceId) {
    // Looked up with find, so stopping an unknown source adds no entry.
    if (auto it = _voices.find(sourceId); it != _voices.end()) it->second.playing = false;
}

// Nothing to keep: each record holds the volume its play started with.
void HeadlessAudioBackend::SetVolume(std::uint64_t, float) {}

void HeadlessAudioBackend::SetMute(std::uint64_t sourceId, bool muted) {
    // Creates the entry when needed, so a mute set before the first play is remembered.
    _voices[sourceId].muted = muted;
}

void HeadlessAudioBackend::Release(std::uint64_t sourceId) {
    _voices.erase(sourceId);
}

int HeadlessAudioBackend::CountPlays(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(_records.begin(), _records.end(),
                      [&](const AudioPlayRecord& r) { return r.clip == clip; }));
}

bool HeadlessAudioBackend::IsPlaying(std::uint64_t sourceId) const {
    auto it = _voices.find(sourceId);
    return it != _voices.end() && it->second.playing;
}

bool HeadlessAudioBackend::IsMuted(std::uint64_t sourceId) const {
    auto it = _voices.find(sourceId);
    return it != _voices.end() && it->second.muted;
}

void HeadlessAudioBackend::Clear() {
    // _voices stays, so a source that was playing still reports so after Clear.
    _records.clear();
    _total = 0;
}

nlohmann::json HeadlessAudioBackend::ToJson() const {
    nlohmann::json plays = nlohmann::json::array();
    for (const AudioPlayRecord& r : _records)
        plays.push_back({{"source", r.source},
                         {"clip", r.clip},
                         {"volume", r.volume},
                         {"loop", r.loop},
                         {"oneShot", r.oneShot},
                         {"muted", r.muted},
                         {"realtime", r.realtime}});
    return {{"plays", plays}, {"total", _total}};
}

}  // namespace Engine
