#pragma once
// The player's music, sound and vibration switches: loaded at boot (Init),
// saved after every change, and applied to playback by muting the music or
// the effect source (a muted source plays on silently). Written by the
// settings panel and the host's settings replies; the vibration switch is
// read by the host bridge. Static; main thread only.

#include <optional>

#include "settings/SettingStoData.h"
#include "storage/LocalStorageKeys.h"

namespace Nimbra {

class DownloadStorageEvent;

class SettingManager {
public:
    static constexpr const char* StoKey = LocalStorageKeys::SettingStoKey;
    static constexpr const char* kTag = "KQ[SettingManager]";

    // Subscribes to the storage download and to the making of the audio
    // root (ApplyMute), then loads the record (a new one,
    // all switches on, when none is stored) and applies it to the sources.
    // Called by the boot before anything else; a second call only reloads.
    static void Init();

    // The record's switch, or true while no record is loaded. Writing is
    // ignored while no record is loaded; it stores the value, mutes music or
    // effects exactly when their switch is off, and saves.
    static bool IsMusicOn();
    static void SetIsMusicOn(bool on);
    static bool IsSoundOn();
    static void SetIsSoundOn(bool on);
    static bool IsVibrateOn();
    static void SetIsVibrateOn(bool on);

    // True when both music and sound are off. Setting v turns sound, then
    // music, to !v.
    static bool IsAllAudioMute();
    static void SetIsAllAudioMute(bool mute);

    // Remembers music and sound and mutes both; UnShelve puts music, then
    // sound, back to the remembered values. Both save.
    static void ShelveAudioSettingsAndMute();
    static void UnShelveAudioSettings();

    // Stores the record under "Setting" when one is loaded.
    static void SaveData();

    static const std::optional<SettingStoData>& Data();
    // For tests: no record, nothing shelved, unsubscribed (also from the audio root).
    static void ResetForTests();

    // Mutes each source whose switch is off (also used when the audio root is made again).
    static void ApplyMute();

private:
    static void OnDownloadStorage(const DownloadStorageEvent& event);
};

}  // namespace Nimbra
