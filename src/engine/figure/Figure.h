#pragma once
// The animated figure that stands in for a skeletal animation (cats, the
// lucky cat, the guide's finger): bones with a scale the game can set, slots
// with a colour (slot alpha) and the sprite of the current skin, and one
// animation per track, looping or once, with a completion callback. Works on
// a world object or on a UI element alike; drawing backends read bones and
// slots. Data comes from FigureData (a resource path or inline JSON).
//
// Time: advances in Update (only while enabled) by game time, or real time
// with unscaledTime, times timeScale. Completion runs at the end of every
// run of a looping animation and once for a one-shot, which then holds its
// last pose. Bone and slot pointers stay valid for the figure's whole life;
// Initialize resets them to the setup pose. The animated part of the pose
// (the bones' anim values) is computed when bones() or FindBone is called,
// from the tracks as they are then, so a figure nobody draws costs no posing.
// Figures of the same data resource share its parsed form. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/figure/FigureData.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/resource/Assets.h"

namespace Engine {

struct FigureBone {
    std::string name;
    int parent = -1;
    // Set by the game (setup values after Initialize).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Added (position, rotation) or multiplied (scale) by the playing animation.
    float animX = 0, animY = 0, animRotation = 0, animScaleX = 1, animScaleY = 1;
};

struct FigureSlot {
    std::string name;
    int bone = 0;
    Color color;
    std::string spritePath;  // of the current skin; empty: shows nothing
    std::shared_ptr<const Sprite> sprite;
};

// One animation playing on a track; replaced by the next SetAnimation.
struct FigureTrackEntry {
    std::string animation;
    bool loop = false;
    float trackTime = 0;
    float duration = 0;
    int completions = 0;
    std::function<void(FigureTrackEntry&)> onComplete;
    // True once a one-shot has reached its end.
    bool IsComplete() const { return !loop && completions > 0; }
};

class Figure : public Component {
public:
    // Template fields: "data" (resource path or object), "skin", "animation", "loop",
    // "timeScale", "unscaledTime".
    std::string dataPath;
    nlohmann::json inlineData;
    std::string initialSkinName;
    std::string startAnimation;
    bool startLoop = true;
    float timeScale = 1;
    bool unscaledTime = false;
    // Whole-figure flip / scale (the cats face their walking direction with scaleX).
    float skeletonScaleX = 1;
    float skeletonScaleY = 1;

    // Rebuilds from the data: setup pose, initialSkinName applied, tracks
    // cleared, then startAnimation played. Logs and leaves an empty figure on a data error.
    void Initialize();
    bool valid() const { return _valid; }

    // Applies a skin by name; false (logged) when the data has no such skin.
    bool SetSkin(std::string_view skin);
    const std::string& skin() const { return _skin; }

    // Plays `name` on `track` from its start, replacing what played there; null
    // (logged) when the data has no such animation.
    std::shared_ptr<FigureTrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // The entry on `track`, null when none.
    std::shared_ptr<FigureTrackEntry> GetCurrent(int track) const;
    void ClearTracks();
    bool HasAnimation(std::string_view name) const;

    // Posed as of now (see the class comment).
    FigureBone* FindBone(std::string_view name);
    FigureSlot* FindSlot(std::string_view name);
    const std::vector<std::unique_ptr<FigureBone>>& bones() const {
        PoseIfStale();
        return _bones;
    }
    const std::vector<std::unique_ptr<FigureSlot>>& slots() const { return _slots; }

    // Advances the animations by `seconds` (Update does this every frame).
    void Advance(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    void EnsureInitialized();
    // The pose changed (time, tracks or data): computed on the next read.
    void MarkPoseStale() { _poseStale = true; }
    void PoseIfStale() const;

    std::shared_ptr<const FigureData> _data;
    bool _valid = false;
    bool _initialized = false;
    std::string _skin;
    std::vector<std::unique_ptr<FigureBone>> _bones;
    std::vector<std::unique_ptr<FigureSlot>> _slots;
    std::vector<std::shared_ptr<FigureTrackEntry>> _tracks;
    std::vector<std::string> _skinSprites;
    mutable bool _poseStale = true;
};

}  // namespace Engine
