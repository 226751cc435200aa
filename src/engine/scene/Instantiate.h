#pragma once
// Builds object trees from templates (and clones live objects that were built
// from one). A template node is a JSON object:
//
//   { "name": "BuyButton", "active": true, "tag": "Untagged", "layer": "UI",  // or 5
//     "transform": { "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z] },
//     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
//               "anchoredPosition": [0, 0], "sizeDelta": [0, 0], "rotation": .., "scale": .. },
//     "components": [ { "type": "Button", "enabled": true, "id": 7, "target": "Panel" } ],
//     "children": [ ... ],
//     "template": "UIs/Common/Item" }     // a nested template; keys here override its root
//
// Locals are relative to the parent. "rect" makes a UI object (RectTransform).
// Component keys other than "type" and "enabled" are fields registered with
// ComponentRegistry; reference fields hold paths relative to the template
// root ("" or "." is the root itself). The root is named by its "name", else
// by the template's last path segment (no suffix is ever added).
//
// The whole tree is built and every field and reference set before any hook
// runs; then it is attached under `parent` and hooks run as for any object.
// An unknown type, an unknown field, a bad value or a missing reference fails
// the whole instantiation: it logs one error naming the template, the object
// path and the component, and returns null (nothing is attached).

#include <string>

#include "engine/object/GameObject.h"
#include "engine/resource/Assets.h"

namespace Engine {

// The new root, or null on failure (logged). `parent` null: a root of the active scene.
GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);
// Loads "path" from the store, then instantiates it.
GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);
// Clones an object built from a template by rebuilding its node; references
// inside the clone point into the clone, others to the original's tree.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);

// Builds without attaching (scene loading uses this). On failure `error` is set.
std::unique_ptr<GameObject> BuildDetached(const Template& tpl, std::string& error);

}  // namespace Engine
