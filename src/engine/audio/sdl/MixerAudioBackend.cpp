/*
 * Plays clips on SDL_mixer channels and keeps a table, _channels, of which source uses each one.
 * Play and PlayOneShot both go through Start, which finds or decodes the chunk, picks an idle
 * channel, notes its owner, sets the volume and then starts it. An entry is not cleared when its
 * sound ends, so Owns checks both the noted owner and Mix_Playing. _sources holds the volume and
 * mute from which ApplyVolume sets a channel's loudness.
 */
#include "engine/audio/sdl/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioOutput.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {
constexpr int kInitialChannels = 16;
constexpr int kMaxChannels = 64;

// Maps 0..1 to the mixer's whole-number scale, rounding to nearest: with MIX_MAX_VOLUME at 128,
// 0.5 becomes 64.
int MixerVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// On either failure the half-built object is destroyed on return; _open is still false then, so
// the destructor makes no mixer calls.
std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Create(std::string& error) {
    std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
    if (!b->_audio.ok()) {
        error = fmt::format("no audio device: {}", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = fmt::format("cannot open the audio device: {}", Mix_GetError());
        return nullptr;
    }
    b->_open = true;
    // Sized by the count the mixer really allocated, so that an index in _channels is a channel
    // number.
    b->_channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)));
    return b;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!_open) return;
    Mix_HaltChannel(-1);  // no channel may read a chunk freed below
    // Chunks must be freed while the mixer is still open. The SDL audio subsystem, a member, shuts
    // down after this body.
    _chunks.clear();
    Mix_CloseAudio();
}

// Returns a pointer that _chunks still owns, or null for a clip that failed to decode. Clips with
// the same file share one chunk; bytes already in memory are preferred to reading the file.
Mix_Chunk* MixerAudioBackend::Chunk(const AudioClip& clip) {
    std::string key = clip.file.empty() ? clip.name : clip.file;
    auto it = _chunks.find(key);
    if (it != _chunks.end()) return it->second.get();
    Sdl::ChunkPtr chunk;
    // The stream is closed here: the mixer leaves it open on some decode failures.
    SDL_RWops* rw = !clip.data.empty()
                        ? SDL_RWFromConstMem(clip.data.data(), static_cast<int>(clip.data.size()))
                        : (clip.file.empty() ? nullptr : SDL_RWFromFile(clip.file.c_str(), "rb"));
    if (rw) {
        chunk.reset(Mix_LoadWAV_RW(rw, 0));
        SDL_RWclose(rw);
    }
    if (!chunk)
        Log::Write(LogLevel::Error, fmt::format("MixerAudio: cannot decode clip; clip={}; error={}",
                                                clip.name, Mix_GetError()));
    // A clip that cannot be decoded is remembered as such: no retry per play.
    return _chunks.emplace(std::move(key), std::move(chunk)).first->second.get();
}

MixerAudioBackend::Source& MixerAudioBackend::SourceOf(const AudioVoice& voice) {
    auto [it, added] = _sources.try_emplace(voice.sourceId);
    // The volume is taken only on first sight, because a one-shot's voice.volume already includes
    // its own scale and would overwrite the source's volume.
    if (added) it->second.volume = voice.volume;
    it->second.muted = voice.muted;
    return it->second;
}

// The range check lets callers pass -1 for "no channel".
bool MixerAudioBackend::Owns(int channel, std::uint64_t source) const {
    return channel >= 0 && channel < static_cast<int>(_channels.size()) &&
           _channels[static_cast<std::size_t>(channel)].source == source && Mix_Playing(channel);
}

int MixerAudioBackend::FreeChannel() {
    for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch)
        if (!Mix_Playing(ch)) return ch;
    int n = static_cast<int>(_channels.size());
    if (n >= kMaxChannels) return -1;
    // Doubles the channels, 16 to 32 to 64. The old count n is then the index of the first new
    // channel, unless the mixer allocated no more.
    _channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::min(kMaxChannels, n * 2))));
    return n < static_cast<int>(_channels.size()) ? n : -1;
}

void MixerAudioBackend::ApplyVolume(int channel) {
    const ChannelUse& use = _channels[static_cast<std::size_t>(channel)];
    auto it = _sources.find(use.source);
    if (it == _sources.end()) return;
    Mix_Volume(channel, it->second.muted ? 0 : MixerVolume(it->second.volume * use.scale));
}

int MixerAudioBackend::Start(const AudioVoice& voice, const AudioClip& clip, bool loop, bool main) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return -1;
    Source& s = SourceOf(voice);
    // A main voice carries the source's own volume, so it becomes the base for the scale below.
    if (main) s.volume = voice.volume;
    int ch = FreeChannel();
    if (ch < 0) {
        Log::Write(
            LogLevel::Warning,
            fmt::format("MixerAudio: every channel is busy, sound dropped; clip={}", clip.name));
        return -1;
    }
    // Kept as a ratio so that later volume changes carry over: a one-shot at 0.4 from a source at
    // 0.8 gets 0.5, and plays at 0.3 once the source is set to 0.6. A source volume of 0 cannot be
    // divided by, so the ratio is then 1.
    float scale = s.volume > 0 ? voice.volume / s.volume : 1;
    _channels[static_cast<std::size_t>(ch)] = {voice.sourceId, scale, main};
    ApplyVolume(ch);  // before it starts, so no sample plays at an old volume
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        Log::Write(LogLevel::Error, fmt::format("MixerAudio: cannot play; clip={}; error={}",
                                                clip.name, Mix_GetError()));
        _channels[static_cast<std::size_t>(ch)] = {};
        return -1;
    }
    return ch;
}

void MixerAudioBackend::Play(const AudioVoice& voice, const std::shared_ptr<const AudioClip>& clip,
                             bool loop) {
    // Comes before the null check, so a null clip still ends the old voice; it also frees that
    // channel for the new sound.
    Stop(voice.sourceId);
    if (!clip) return;
    int ch = Start(voice, *clip, loop, true);
    // Start's -1 on failure is stored too, leaving the source without a main voice.
    _sources[voice.sourceId].mainChannel = ch;
}

void MixerAudioBackend::PlayOneShot(const AudioVoice& voice,
                                    const std::shared_ptr<const AudioClip>& clip) {
    if (clip) Start(voice, *clip, false, false);
}

void MixerAudioBackend::Stop(std::uint64_t sourceId) {
    auto it = _sources.find(sourceId);
    if (it == _sources.end()) return;
    int ch = it->second.mainChannel;
    // The main voice may have ended and its channel gone to a one-shot of the same source; the
    // `main` flag keeps that one-shot from being cut off.
    if (Owns(ch, sourceId) && _channels[static_cast<std::size_t>(ch)].main) Mix_HaltChannel(ch);
    it->second.mainChannel = -1;
}

void MixerAudioBackend::SetVolume(std::uint64_t sourceId, float volume) {
    // Creates the entry for a source not seen yet, so a volume set before the first play is not
    // lost.
    _sources[sourceId].volume = volume;
    for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch)
        if (Owns(ch, sourceId)) ApplyVolume(ch);
}

void MixerAudioBackend::SetMute(std::uint64_t sourceId, bool muted) {
    _sources[sourceId].muted = muted;
    for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch)
        if (Owns(ch, sourceId)) ApplyVolume(ch);
}

void MixerAudioBackend::Release(std::uint64_t sourceId) {
    // One-shots are halted as well, unlike in Stop.
    for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch)
        if (Owns(ch, sourceId)) Mix_HaltChannel(ch);
    _sources.erase(sourceId);
}

int MixerAudioBackend::PlayingVoices(std::uint64_t sourceId) const {
    int n = 0;
    for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch) n += Owns(ch, sourceId) ? 1 : 0;
    return n;
}

bool MixerAudioBackend::MainVoicePlaying(std::uint64_t sourceId) const {
    auto it = _sources.find(sourceId);
    return it != _sources.end() && Owns(it->second.mainChannel, sourceId);
}

int MixerAudioBackend::MainVoiceVolume(std::uint64_t sourceId) const {
    if (!MainVoicePlaying(sourceId)) return -1;
    // A volume of -1 asks the mixer for the current value without changing it.
    return Mix_Volume(_sources.at(sourceId).mainChannel, -1);
}

bool InstallMixerAudio() {
    std::string error;
    auto backend = MixerAudioBackend::Create(error);
    if (!backend) {
        static bool s_logged = false;
        // The exchange lets only the first failed attempt log, however often this is called.
        if (!std::exchange(s_logged, true))
            Log::Write(LogLevel::Warning,
                       fmt::format("MixerAudio: {}; playing on silently", error));
        return false;
    }
    AudioOutput::SetBackend(std::move(backend));
    return true;
}

}  // namespace Engine
