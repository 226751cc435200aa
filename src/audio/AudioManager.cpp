/*
 * Plays a code's clip by finding its row, starting a routine that takes the clip from the cache or
 * loads it, and handing the clip to the music or the effect source. The cache, the set of running
 * loads, the throttle times and the handles to the scene objects sit in one shared State. The
 * sources are looked up when a clip is about to play, which makes the audio root if there is no
 * live one.
 */
#include "audio/AudioManager.h"

#include <map>
#include <set>
#include <utility>

#include "audio/AudioConfigs.h"
#include "core/CoroutineExecuter.h"
#include "core/KLog.h"
#include "engine/object/Handle.h"
#include "engine/resource/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "pool/NeverDestroyed.h"
#include "tables/AssetBundleManager.h"

namespace Nimbra {

namespace {

constexpr const char* kRootTemplate = "AudioRoot";

// Outside State: it belongs to whoever set it, not to the audio's reset.
void (*s_onRootMade)() = nullptr;

struct State {
    Engine::Handle<Engine::GameObject> root;
    Engine::Handle<Engine::AudioSource> sound;
    Engine::Handle<Engine::AudioSource> music;
    std::map<std::string, std::shared_ptr<const Engine::AudioClip>> cache;
    std::set<std::string> loading;
    // Unscaled time each throttled code last played.
    std::map<int, double> lastThrottled;
};

// Never destroyed: panels and routines torn down during exit still reach it.
State& S() {
    static NeverDestroyed<State> s_state;
    return s_state.Get();
}

// Keeps a clip name in the loading set for as long as its load runs, also
// when the routine is ended early (its runner destroyed), so that a later
// request can try again.
class LoadingEntry {
public:
    // The name must not be in the set yet: a second entry for it would erase the first one's mark
    // when it ends.
    explicit LoadingEntry(std::string name) : _name(std::move(name)) { S().loading.insert(_name); }
    ~LoadingEntry() { Leave(); }
    LoadingEntry(const LoadingEntry&) = delete;
    LoadingEntry& operator=(const LoadingEntry&) = delete;
    // Erases once, so the destructor running after an early Leave cannot remove the mark of a
    // newer load of the same clip.
    void Leave() {
        if (!_left) S().loading.erase(_name);
        _left = true;
    }

private:
    std::string _name;
    bool _left = false;
};

Engine::AudioSource* SourceOn(Engine::Handle<Engine::AudioSource>& cached, const char* child) {
    if (Engine::AudioSource* live = cached.Get()) return live;
    Engine::GameObject* root = AudioManager::AudioRoot();
    Engine::GameObject* object = root ? root->FindChild(child) : nullptr;
    // Assigned after AudioRoot() has returned, because making a root resets this very handle.
    cached = object ? object->GetComponent<Engine::AudioSource>() : nullptr;
    if (!cached) KLog::E(AudioManager::kTag, std::string("no audio source; child=") + child);
    return cached.Get();
}

}  // namespace

void AudioManager::PlaySound(AudioSoundCode code) {
    Play(ToString(code), AudioConfigs::Find(code));
}

bool AudioManager::PlaySoundThrottled(AudioSoundCode code, double minGapSeconds) {
    const double now = Engine::Time::unscaledTime;
    auto [it, first] = S().lastThrottled.try_emplace(static_cast<int>(code), now);
    // A clock that went back (a restarted run) never silences the code.
    if (!first && now >= it->second && now - it->second < minGapSeconds) return false;
    // Moves on only when a request passes, so dropped ones do not lengthen the gap. With a gap of
    // 0.1 and a play at 5.00, a request at 5.06 is dropped and one at 5.12 passes, being 0.12
    // after the play.
    it->second = now;
    PlaySound(code);
    return true;
}

void AudioManager::PlayMusic(AudioMusicCode code) {
    Play(ToString(code), AudioConfigs::Find(code));
}

void AudioManager::Play(const std::string& codeName, const AudioConfigObject* row) {
    if (!row) {
        KLog::E(kTag, "未配置的audio; code = " + codeName);
        return;
    }
    // The routine takes its row by value, so it keeps its own copy while it waits for the load.
    CoroutineExecuter::Instance().StartRoutine(PlayAudioAsync(*row));
}

Engine::Routine AudioManager::PlayAudioAsync(AudioConfigObject config) {
    // Held across the wait below; a reset assigns a new State in place, so the reference stays
    // valid.
    State& s = S();
    if (auto it = s.cache.find(config.AudioName); it != s.cache.end()) {
        PlayClip(config, it->second);
        co_return;
    }
    if (s.loading.contains(config.AudioName)) co_return;
    // Made after both early exits, so that a dropped request does not clear the mark of the load
    // still running.
    LoadingEntry entry(config.AudioName);

    std::shared_ptr<const Engine::AudioClip> clip;
    bool noPackage = false;
    co_await AssetBundleManager::LoadByLocation(config.Url, config.BundleName, config.AudioName,
                                                &clip, &noPackage);
    if (noPackage) {
        KLog::E(kTag, "request assetbundle  == null; AudioName=" + config.AudioName);
        co_return;
    }
    entry.Leave();
    // A failed load leaves nothing in the cache, so the next request tries again.
    if (!clip) co_return;  // the store has logged why
    s.cache[config.AudioName] = clip;
    PlayClip(config, clip);
}

void AudioManager::PlayClip(const AudioConfigObject& config,
                            const std::shared_ptr<const Engine::AudioClip>& clip) {
    if (config.IsMusic) {
        Engine::AudioSource* music = MusicSource2D();
        if (!music) return;
        music->clip = clip;
        music->SetVolume(config.Volume);
        music->loop = true;
        music->Play();
    } else {
        Engine::AudioSource* sound = SoundSouce2D();
        if (!sound) return;
        // The volume goes with the shot instead of being set on the source, which overlapping
        // effects share.
        sound->PlayOneShot(clip, config.Volume);
    }
}

void AudioManager::Unload(AudioSoundCode code) {
    UnloadRow(AudioConfigs::Find(code));
}
void AudioManager::Unload(AudioMusicCode code) {
    UnloadRow(AudioConfigs::Find(code));
}

void AudioManager::UnloadRow(const AudioConfigObject* row) {
    if (!row) return;
    State& s = S();
    auto it = s.cache.find(row->AudioName);
    // A clip still loading is not in the cache either, so its load goes on and caches it
    // afterwards.
    if (it == s.cache.end()) return;
    s.cache.erase(it);
    if (row->BundleName.empty())
        Engine::Resources::Unload(AssetBundleManager::BuiltinPath(row->Url, row->AudioName));
    else
        AssetBundleManager::Unload(AssetBundleManager::PackageLocation(row->Url, row->BundleName),
                                   true);
}

Engine::GameObject* AudioManager::AudioRoot() {
    State& s = S();
    // A root already being destroyed may still resolve, but it is replaced rather than used.
    if (Engine::GameObject* live = s.root.Get(); live && !live->IsDestroying()) return live;
    Engine::GameObject* root = Engine::Instantiate(std::string_view(kRootTemplate));
    if (!root) {
        KLog::E(kTag, "cannot create the audio root; template=AudioRoot");
        return nullptr;
    }
    Engine::DontDestroyOnLoad(root);
    // Stored before the hook runs: a hook that asks for a source comes back into AudioRoot() and
    // must find this root, not make another. The source handles are reset so that they are looked
    // up on the new root's children.
    s.root = root;
    s.sound.Reset();
    s.music.Reset();
    // A root made again (the old one was destroyed) starts with the player's
    // switches, not with the template's unmuted sources.
    if (s_onRootMade) s_onRootMade();
    return root;
}

void AudioManager::SetOnRootMade(void (*onRootMade)()) {
    // Replaces the earlier hook and does not call the new one for a root that already exists.
    s_onRootMade = onRootMade;
}

Engine::AudioSource* AudioManager::SoundSouce2D() {
    return SourceOn(S().sound, "SoundSource2D");
}

Engine::AudioSource* AudioManager::MusicSource2D() {
    return SourceOn(S().music, "MusicSource2D");
}

bool AudioManager::IsCached(const std::string& audioName) {
    return S().cache.contains(audioName);
}

bool AudioManager::IsLoading(const std::string& audioName) {
    return S().loading.contains(audioName);
}

void AudioManager::ResetForTests() {
    // Also forgets the throttle times, but keeps the hook.
    S() = State{};
}

}  // namespace Nimbra
