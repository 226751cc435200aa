#pragma once
// Transparency group of a UI subtree: its alpha multiplies the alpha of every
// graphic below it (groups nest by multiplying), and it can make the subtree
// ignore presses. Read by Graphic (drawing alpha) and the UI hit test.

#include "engine/object/Component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    // False: buttons below it do not react.
    bool interactable = true;
    // False: the subtree is invisible to the hit test (presses go through).
    bool blocksRaycasts = true;
    // True: groups above this one do not apply.
    bool ignoreParentGroups = false;

protected:
    bool ReceivesFrameHooks() const override { return false; }
};

}  // namespace Engine
