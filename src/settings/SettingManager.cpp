/*
 * Keeps the audio and vibration switches in one in-memory record and pushes the two audio ones to
 * the mute flags of their sources. Init fills the record from storage, and a storage download
 * replaces it later. The setters change the record first, then the source, then save, so the
 * record stays the reference from which ApplyMute can set the sources again. Init has to run
 * before any setter, which does nothing until a record is loaded.
 */
#include "settings/SettingManager.h"

#include "audio/AudioManager.h"
#include "core/EventManager.h"
#include "core/KLog.h"
#include "pool/NeverDestroyed.h"
#include "storage/StorageHelper.h"

namespace Nimbra {

namespace {

struct State {
    // Empty until Init or a storage download supplies a record; the getters then report true.
    std::optional<SettingStoData> data;
    bool cacheIsSoundOn = false;  // s_cacheIsSoundOn
    bool cacheIsMusicOn = false;  // s_cacheIsMusicOn
    bool subscribed = false;
};

// Never destroyed: panels and routines torn down during exit still reach it.
State& S() {
    static NeverDestroyed<State> s_state;
    return s_state.Get();
}

}  // namespace

void SettingManager::Init() {
    State& s = S();
    // Guards against a second subscription when Init is called again to reload.
    if (!s.subscribed) {
        EventManager::Subscribe<DownloadStorageEvent>(
            EventHandler::Of<&SettingManager::OnDownloadStorage>());
        s.subscribed = true;
    }
    AudioManager::SetOnRootMade(&SettingManager::ApplyMute);
    s.data = StorageHelper::Load<SettingStoData>(StoKey);
    if (!s.data) {
        s.data = SettingStoData{};
        SaveData();
    }
    nlohmann::ordered_json json = *s.data;
    KLog::D(kTag, "LoadData = " + json.dump());
    // The values are already in the record; passing them through the setters mutes or unmutes the
    // sources to match, and saves.
    SetIsSoundOn(s.data->IsSoundOn);
    SetIsMusicOn(s.data->IsMusicOn);
}

bool SettingManager::IsMusicOn() {
    return S().data ? S().data->IsMusicOn : true;
}
bool SettingManager::IsSoundOn() {
    return S().data ? S().data->IsSoundOn : true;
}
bool SettingManager::IsVibrateOn() {
    return S().data ? S().data->IsVibrateOn : true;
}

void SettingManager::SetIsMusicOn(bool on) {
    State& s = S();
    if (!s.data) return;
    s.data->IsMusicOn = on;
    // With no source yet the switch is still stored, and ApplyMute reads it once the audio root is
    // made.
    if (Engine::AudioSource* music = AudioManager::MusicSource2D()) music->SetMute(!on);
    SaveData();
}

void SettingManager::SetIsSoundOn(bool on) {
    State& s = S();
    if (!s.data) return;
    s.data->IsSoundOn = on;
    if (Engine::AudioSource* sound = AudioManager::SoundSouce2D()) sound->SetMute(!on);
    SaveData();
}

void SettingManager::SetIsVibrateOn(bool on) {
    State& s = S();
    if (!s.data) return;
    s.data->IsVibrateOn = on;
    SaveData();
}

bool SettingManager::IsAllAudioMute() {
    return !IsSoundOn() && !IsMusicOn();
}

// Overwrites both switches, so a mix such as music off with sound on is lost unless it was shelved
// first.
void SettingManager::SetIsAllAudioMute(bool mute) {
    SetIsSoundOn(!mute);
    SetIsMusicOn(!mute);
}

// With music off and sound on, this remembers false and true, then turns both off;
// UnShelveAudioSettings brings back music off, sound on. The values must be read before the mute,
// which overwrites them.
void SettingManager::ShelveAudioSettingsAndMute() {
    State& s = S();
    s.cacheIsMusicOn = IsMusicOn();
    s.cacheIsSoundOn = IsSoundOn();
    SetIsAllAudioMute(true);
}

void SettingManager::UnShelveAudioSettings() {
    State& s = S();
    SetIsMusicOn(s.cacheIsMusicOn);
    SetIsSoundOn(s.cacheIsSoundOn);
}

void SettingManager::SaveData() {
    KLog::D(kTag, "SaveData");
    if (S().data) StorageHelper::Save(StoKey, *S().data);
}

const std::optional<SettingStoData>& SettingManager::Data() {
    return S().data;
}

void SettingManager::OnDownloadStorage(const DownloadStorageEvent&) {
    auto cached = StorageHelper::GetCacheData<SettingStoData>(StoKey);
    // Without a downloaded record the current switches stay in force.
    if (!cached) return;
    S().data = *cached;
    // The adopted switches take effect at once: otherwise a host that turned
    // music off would leave it audible while the settings show it off.
    ApplyMute();
    SaveData();
}

void SettingManager::ApplyMute() {
    if (Engine::AudioSource* sound = AudioManager::SoundSouce2D()) sound->SetMute(!IsSoundOn());
    if (Engine::AudioSource* music = AudioManager::MusicSource2D()) music->SetMute(!IsMusicOn());
}

void SettingManager::ResetForTests() {
    State& s = S();
    // Checked before the state is replaced below, which clears the flag.
    if (s.subscribed)
        EventManager::UnSubscribe<DownloadStorageEvent>(
            EventHandler::Of<&SettingManager::OnDownloadStorage>());
    AudioManager::SetOnRootMade(nullptr);
    s = State{};
}

}  // namespace Nimbra
