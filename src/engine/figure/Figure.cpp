/*
 * Brings figure data to life as bones, slots with sprites, and animation tracks. Initialize runs
 * on Awake or on the first call that needs the data, fills bones and slots at the same indices as
 * the data's lists, then applies the initial skin and animation. Advance only moves track times,
 * fires completions and marks the pose stale; PoseIfStale recomputes the bones' animated offsets
 * from the tracks when a pose is asked for. Bone and slot lists can be longer than the data's
 * after a change of data, so loops and lookups are bounded by the data's counts.
 */
#include "engine/figure/Figure.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/object/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
template <class T>
T* FindByName(const std::vector<std::unique_ptr<T>>& list, std::string_view name,
              std::size_t live) {
    // Elements from live onward are leftovers of earlier data and must not be found. Of two equal
    // names the first wins.
    for (std::size_t i = 0; i < live && i < list.size(); ++i)
        if (list[i]->name == name) return list[i].get();
    return nullptr;
}

// Reuses the element named `name` (so pointers handed out stay valid) or adds one.
template <class T>
T& Reuse(std::vector<std::unique_ptr<T>>& list, std::size_t index, const std::string& name) {
    // Searches from index on, so elements already placed are not taken again. Swapping moves the
    // owning pointers, not the objects. For a list a, b, c and new data c, a: index 0 gives c, b,
    // a, index 1 gives c, a, b, and b is left over.
    for (std::size_t i = index; i < list.size(); ++i)
        if (list[i]->name == name) {
            std::swap(list[i], list[index]);
            return *list[index];
        }
    // Inserting shifts the unplaced elements back instead of overwriting them, so later indices
    // can still reuse them.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::make_unique<T>());
    return *list[index];
}

// One shared instance for figures without usable data, so that _data is not null once Initialize
// has run.
const std::shared_ptr<const FigureData>& EmptyData() {
    static const std::shared_ptr<const FigureData> s_empty = [] {
        auto data = std::make_shared<FigureData>();
        std::string error;
        FigureData::Parse(nlohmann::json::object(), *data, error);
        return data;
    }();
    return s_empty;
}

std::shared_ptr<const FigureData> ParseData(const nlohmann::json& source, std::string& error) {
    auto data = std::make_shared<FigureData>();
    if (!FigureData::Parse(source, *data, error)) return nullptr;
    return data;
}

// The parsed form of a data resource, kept while the resource it came from
// is the one the store hands out (a reloaded resource is parsed again).
// Every cat re-dressed from the pool would otherwise parse the same JSON.
std::shared_ptr<const FigureData> ParsedResource(const std::string& path,
                                                 const std::shared_ptr<const JsonAsset>& asset,
                                                 std::string& error) {
    struct Entry {
        // Weak, so this cache does not keep the asset itself alive. Once the asset has gone, lock
        // gives null, which differs from the new asset and forces a parse.
        std::weak_ptr<const JsonAsset> source;
        std::shared_ptr<const FigureData> data;  // null: the data is bad
        std::string error;
    };
    static std::unordered_map<std::string, Entry> s_parsed;
    Entry& entry = s_parsed[path];
    // Needs a non-null asset, which the caller checks. Braced values are evaluated left to right,
    // so the parse has filled error before it is copied into the entry. Failures are kept as well:
    // later figures get the same message without parsing again.
    if (entry.source.lock() != asset) entry = {asset, ParseData(asset->json, error), error};
    error = entry.error;
    return entry.data;
}
}  // namespace

void Figure::Awake() {
    EnsureInitialized();
}

void Figure::EnsureInitialized() {
    if (!_initialized) Initialize();
}

void Figure::Initialize() {
    // Set before anything else, because SetSkin and SetAnimation below call EnsureInitialized and
    // would otherwise recurse without end.
    _initialized = true;
    _tracks.clear();
    std::string error;
    std::shared_ptr<const FigureData> data;
    // A path takes precedence over inline data, even when loading it fails.
    if (!dataPath.empty()) {
        if (auto asset = Resources::Load<JsonAsset>(dataPath))  // logs when absent
            data = ParsedResource(dataPath, asset, error);
    } else if (!inlineData.is_null()) {
        data = ParseData(inlineData, error);
    }
    // A resource that was not found leaves error empty, so it is not reported a second time here.
    if (!data && !error.empty())
        Log::Write(LogLevel::Error, fmt::format("Figure: bad data; data={}, error={}",
                                                dataPath.empty() ? "inline" : dataPath, error));
    _valid = data != nullptr;
    _data = data ? std::move(data) : EmptyData();
    for (std::size_t i = 0; i < _data->bones.size(); ++i) {
        const FigureData::Bone& b = _data->bones[i];
        // Assigned in place, so a pointer handed out earlier sees the new values of the bone with
        // that name.
        FigureBone& bone = Reuse(_bones, i, b.name);
        bone = {b.name, b.parent, b.x, b.y, b.rotation, b.scaleX, b.scaleY};
    }
    for (std::size_t i = 0; i < _data->slots.size(); ++i) {
        FigureSlot& slot = Reuse(_slots, i, _data->slots[i].name);
        slot = {_data->slots[i].name, _data->slots[i].bone, Color{}, {}, nullptr};
    }
    // Elements the data no longer has stay allocated (their pointers stay
    // valid) but are no longer found or posed.
    _skin.clear();
    // Skin and animation come last: both work on the data and slots set up above.
    if (!initialSkinName.empty()) SetSkin(initialSkinName);
    if (!startAnimation.empty()) SetAnimation(0, startAnimation, startLoop);
    MarkPoseStale();
}

// An unknown skin leaves the current skin name and the slots' sprites as they were.
bool Figure::SetSkin(std::string_view skin) {
    EnsureInitialized();
    if (!_data->SkinSprites(skin, _skinSprites)) {
        Log::Write(LogLevel::Error,
                   fmt::format("Figure: no skin; skin={}, object={}", skin, gameObject().name()));
        return false;
    }
    _skin = std::string(skin);
    for (std::size_t i = 0; i < _data->slots.size(); ++i) {
        FigureSlot& slot = *_slots[i];
        // Skips slots that already show the wanted sprite. A slot with the right path but no
        // sprite is loaded again, while an empty path counts as done.
        if (slot.spritePath == _skinSprites[i] && (slot.sprite || slot.spritePath.empty()))
            continue;
        slot.spritePath = _skinSprites[i];
        slot.sprite = slot.spritePath.empty() ? nullptr : Resources::Load<Sprite>(slot.spritePath);
    }
    return true;
}

bool Figure::HasAnimation(std::string_view name) const {
    // Does not start initialisation, so the answer is false while no data is set.
    return _data && _data->animations.find(name) != _data->animations.end();
}

std::shared_ptr<FigureTrackEntry> Figure::SetAnimation(int track, std::string_view name,
                                                       bool loop) {
    EnsureInitialized();
    auto it = _data->animations.find(name);
    if (track < 0 || it == _data->animations.end()) {
        Log::Write(LogLevel::Error, fmt::format("Figure: no animation; animation={}, object={}",
                                                name, gameObject().name()));
        return nullptr;
    }
    // Tracks below a newly opened one stay null: track 2 on an empty list gives three slots, two
    // of them null. Loops over the tracks must therefore test for null.
    if (_tracks.size() <= static_cast<std::size_t>(track)) _tracks.resize(track + 1);
    // The entry playing is reused when nobody else holds it (walking cats
    // switch animations often); an entry a caller or a running completion
    // still holds stays as it was, so it can tell it was replaced.
    std::shared_ptr<FigureTrackEntry>& slot = _tracks[track];
    if (!slot || slot.use_count() != 1) slot = std::make_shared<FigureTrackEntry>();
    FigureTrackEntry& entry = *slot;
    entry.animation.assign(name);
    entry.loop = loop;
    entry.trackTime = 0;
    entry.duration = it->second.duration;
    // A reused entry would otherwise carry the old count and callback into the new animation.
    // Callers set onComplete on the returned entry after this call.
    entry.completions = 0;
    entry.onComplete = nullptr;
    MarkPoseStale();
    return slot;
}

std::shared_ptr<FigureTrackEntry> Figure::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= _tracks.size()) return nullptr;
    return _tracks[track];
}

void Figure::ClearTracks() {
    // Drops the entries without calling onComplete; one held by a caller lives on but is no longer
    // advanced.
    _tracks.clear();
    MarkPoseStale();
}

FigureBone* Figure::FindBone(std::string_view name) {
    EnsureInitialized();
    // Brings the animated offsets up to date before the bone is handed out, since Advance only
    // marks them stale.
    PoseIfStale();
    return FindByName(_bones, name, _data->bones.size());
}

FigureSlot* Figure::FindSlot(std::string_view name) {
    EnsureInitialized();
    return FindByName(_slots, name, _data->slots.size());
}

void Figure::Update() {
    Advance((unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * timeScale);
}

void Figure::Advance(float seconds) {
    // A negative time scale thus halts the tracks instead of running them backwards.
    if (seconds < 0) seconds = 0;
    // Completions may replace entries (the guide's finger chains animations): walk by index,
    // holding each entry while its callback runs.
    for (std::size_t t = 0; t < _tracks.size(); ++t) {
        std::shared_ptr<FigureTrackEntry> e = _tracks[t];
        if (!e || e->IsComplete()) continue;
        e->trackTime += seconds;
        // The total number of finished runs since the start: 1.25 s into a 0.5 s loop gives 2. A
        // zero duration counts as one finished run, which also avoids the division, and a one-shot
        // animation is capped at one.
        int runs = e->duration > 0 ? static_cast<int>(e->trackTime / e->duration) : 1;
        if (!e->loop) runs = runs > 0 ? 1 : 0;
        // Catches up after a long step, with one callback per finished loop. The count goes up
        // before the callback, so the callback sees its own run included.
        while (e->completions < runs) {
            ++e->completions;
            if (e->onComplete) e->onComplete(*e);
            // The size test covers a callback that cleared the tracks. An entry put in this same
            // slot starts moving at the next Advance, as the outer loop goes on to the following
            // track.
            if (t >= _tracks.size() || _tracks[t] != e) break;  // replaced from the callback
        }
    }
    MarkPoseStale();
}

void Figure::PoseIfStale() const {
    if (!_poseStale || !_data) return;
    _poseStale = false;
    for (std::size_t i = 0; i < _data->bones.size(); ++i) {
        FigureBone& b = *_bones[i];
        // Neutral values for what follows: 0 for the offsets, which are added, and 1 for the
        // scales, which are multiplied.
        b.animX = b.animY = b.animRotation = 0;
        b.animScaleX = b.animScaleY = 1;
    }
    for (const auto& e : _tracks) {
        if (!e) continue;
        auto it = _data->animations.find(e->animation);
        if (it == _data->animations.end()) continue;
        // A loop wraps and a one-shot holds its end: at 1.25 s of a 0.5 s animation the times are
        // 0.25 and 0.5. A zero-length loop takes the second branch, because fmod by zero gives
        // NaN.
        float time = e->loop && e->duration > 0 ? std::fmod(e->trackTime, e->duration)
                                                : std::min(e->trackTime, e->duration);
        for (const FigureData::Track& track : it->second.tracks) {
            // The index refers to the data's bone list; it fits here because Initialize puts each
            // bone at the same position.
            FigureBone& b = *_bones[track.bone];
            float v = track.Sample(time);
            // Tracks playing together combine instead of replacing each other: rotations of 10 and
            // 5 give 15, scales of 1.5 and 2 give 3.
            switch (track.property) {
                case FigureData::Property::X:
                    b.animX += v;
                    break;
                case FigureData::Property::Y:
                    b.animY += v;
                    break;
                case FigureData::Property::Rotation:
                    b.animRotation += v;
                    break;
                case FigureData::Property::ScaleX:
                    b.animScaleX *= v;
                    break;
                case FigureData::Property::ScaleY:
                    b.animScaleY *= v;
                    break;
            }
        }
    }
}

}  // namespace Engine
