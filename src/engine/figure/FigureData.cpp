/*
 * Turns the JSON description of a figure into flat lists and then answers questions about them.
 * Parse works in a fixed order, bones, slots, skins, animations, because slots and tracks refer to
 * bones by name and are stored with the bone's index. Once parsed, Track::Sample gives a track's
 * value at a time, and SkinSprites turns a skin name into one path per slot, in slot order.
 */
#include "engine/figure/FigureData.h"

#include <algorithm>

namespace Engine {

// Needs keys sorted by time, which Parse ensures. Before the first key and after the last the end
// values hold; between keys it is linear. With (0, 0), (0.4, 0.05), (0.8, 0), time 0.6 falls in
// the second span, f is 0.5 and the result is 0.025.
float FigureData::Track::Sample(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].first) {
            auto [t0, v0] = keys[i - 1];
            auto [t1, v1] = keys[i];
            float f = t1 > t0 ? (time - t0) / (t1 - t0) : 1;
            return v0 + (v1 - v0) * f;
        }
    }
    return keys.back().second;
}

// The first match wins when names repeat; -1 means no such bone.
int FigureData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

bool FigureData::Parse(const nlohmann::json& j, FigureData& out, std::string& error) {
    // Starts from an empty figure so nothing of an earlier parse remains. After a failure `out`
    // holds whatever was read before the error, so callers must go by the return value.
    out = {};
    try {
        if (!j.is_object()) throw std::runtime_error("a figure must be a JSON object");
        for (const auto& b : j.value("bones", nlohmann::json::array())) {
            Bone bone;
            bone.name = b.at("name").get<std::string>();
            if (b.contains("parent")) {
                // The current bone is not in the list yet, so only earlier bones can be found. A
                // parent's index is thus always lower than its child's, which rules out cycles and
                // lets one forward pass handle parents first.
                bone.parent = out.FindBone(b["parent"].get<std::string>());
                if (bone.parent < 0)
                    throw std::runtime_error("bone parent must come first; bone=" + bone.name);
            }
            bone.x = b.value("x", 0.0f);
            bone.y = b.value("y", 0.0f);
            bone.rotation = b.value("rotation", 0.0f);
            bone.scaleX = b.value("scaleX", 1.0f);
            bone.scaleY = b.value("scaleY", 1.0f);
            out.bones.push_back(std::move(bone));
        }
        // Guarantees at least one bone, so that bones[0] below exists as the default for slots.
        if (out.bones.empty()) out.bones.push_back({"root"});
        for (const auto& s : j.value("slots", nlohmann::json::array())) {
            Slot slot;
            slot.name = s.at("name").get<std::string>();
            std::string bone = s.value("bone", out.bones[0].name);
            slot.bone = out.FindBone(bone);
            if (slot.bone < 0)
                throw std::runtime_error("unknown bone; slot=" + slot.name + ", bone=" + bone);
            out.slots.push_back(std::move(slot));
        }
        // Named locals: a range-for over items() of a temporary would dangle.
        const nlohmann::json skins = j.value("skins", nlohmann::json::object());
        const nlohmann::json animations = j.value("animations", nlohmann::json::object());
        for (const auto& [name, skin] : skins.items())
            out.skins[name] = skin.get<std::map<std::string, std::string>>();
        for (const auto& [name, a] : animations.items()) {
            Animation anim;
            anim.duration = a.value("duration", 1.0f);
            // Written as a negated test so that NaN is refused along with zero and negative
            // values.
            if (!(anim.duration > 0))
                throw std::runtime_error("animation duration must be > 0; animation=" + name);
            for (const auto& t : a.value("tracks", nlohmann::json::array())) {
                Track track;
                std::string bone = t.at("bone").get<std::string>();
                track.bone = out.FindBone(bone);
                if (track.bone < 0)
                    throw std::runtime_error("unknown bone; animation=" + name + ", bone=" + bone);
                std::string p = t.at("property").get<std::string>();
                static const std::pair<const char*, Property> kProps[] = {
                    {"x", Property::X},
                    {"y", Property::Y},
                    {"rotation", Property::Rotation},
                    {"scaleX", Property::ScaleX},
                    {"scaleY", Property::ScaleY}};
                auto it = std::find_if(std::begin(kProps), std::end(kProps),
                                       [&](const auto& k) { return p == k.first; });
                if (it == std::end(kProps))
                    throw std::runtime_error("unknown property; property=" + p);
                track.property = it->second;
                for (const auto& k : t.at("keys"))
                    track.keys.emplace_back(k.at(0).get<float>(), k.at(1).get<float>());
                // Pairs sort by time and then by value, so of two keys at the same time the lower
                // value comes first, whatever the listed order.
                std::sort(track.keys.begin(), track.keys.end());
                anim.tracks.push_back(std::move(track));
            }
            out.animations[name] = std::move(anim);
        }
    } catch (const std::exception& e) {
        // The JSON library's exceptions derive from std::exception as well, so a missing "name" or
        // a wrong type ends here just like the explicit throws.
        error = e.what();
        return false;
    }
    return true;
}

bool FigureData::SkinSprites(std::string_view skin, std::vector<std::string>& out) const {
    // Sized before the lookup, so `out` matches the slots by index even when the result is false.
    out.assign(slots.size(), std::string());
    const std::map<std::string, std::string>* entries = nullptr;
    bool pattern = false;
    // An exact name wins over "*", and an empty skin name never falls back to "*".
    if (auto it = skins.find(skin); it != skins.end())
        entries = &it->second;
    else if (auto any = skins.find("*"); any != skins.end() && !skin.empty()) {
        entries = &any->second;
        pattern = true;
    }
    if (!entries) return false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        auto e = entries->find(slots[i].name);
        if (e == entries->end()) continue;
        // Works on a copy, so the stored pattern stays intact for the next skin:
        // "atlas/cat/body_{skin}" with skin "tabby" gives "atlas/cat/body_tabby".
        std::string path = e->second;
        if (pattern)
            for (std::size_t at; (at = path.find("{skin}")) != std::string::npos;)
                path.replace(at, 6, skin);
        out[i] = std::move(path);
    }
    return true;
}

}  // namespace Engine
