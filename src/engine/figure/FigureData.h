#pragma once
// The description of a figure (the stand-in for skeletal animation): bones
// in a tree, slots that show one sprite each on a bone, skins naming the
// sprite of each slot, and animations with a length and simple keyed tracks.
// Parsed from JSON (a resource or inline in a template):
//
//   { "bones": [ {"name": "root"}, {"name": "lv", "parent": "root", "x": 0, "y": 0.4} ],
//     "slots": [ {"name": "body", "bone": "root"}, {"name": "bell", "bone": "lv"} ],
//     "skins": { "*": {"body": "atlas/cat/body_{skin}"}, "plain": {"body": "sprites/cat"} },
//     "animations": { "walk": {"duration": 0.8,
//                              "tracks": [ {"bone": "root", "property": "y",
//                                           "keys": [[0, 0], [0.4, 0.05], [0.8, 0]]} ]} } }
//
// A skin not listed uses "*" with "{skin}" replaced by its name. Track
// properties: "x", "y", "rotation" (added to the bone), "scaleX", "scaleY"
// (multiplied). Used by Figure.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

struct FigureData {
    struct Bone {
        std::string name;
        int parent = -1;
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    };
    struct Slot {
        std::string name;
        int bone = 0;
    };
    enum class Property { X, Y, Rotation, ScaleX, ScaleY };
    struct Track {
        int bone = 0;
        Property property = Property::Y;
        std::vector<std::pair<float, float>> keys;  // (time, value), by time
        float Sample(float time) const;
    };
    struct Animation {
        float duration = 1;
        std::vector<Track> tracks;
    };

    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> skins;
    std::map<std::string, Animation, std::less<>> animations;

    // Parses `j`; on a data error returns false with `error` set.
    static bool Parse(const nlohmann::json& j, FigureData& out, std::string& error);
    int FindBone(std::string_view name) const;
    // Sprite paths of each slot in skin `skin` ("" when the skin names none); false when unknown.
    bool SkinSprites(std::string_view skin, std::vector<std::string>& out) const;
};

}  // namespace Engine
