#pragma once
// Content-fitting layout: a plate that grows with its text. A LayoutGroup
// places its active children in a row or a column (padding, spacing, each at
// its preferred size when it has one) and reports the size they need; a
// ContentSizeFitter sizes its own rect to that (or to the preferred size of a
// Text/Image on the same object). Both rebuild in LateUpdate every frame;
// LayoutRebuilder::ForceRebuildLayoutImmediate does it at once, children
// first, so that a new text fits its plate in the same frame.

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace Engine {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis = Axis::Horizontal;
    Padding padding;
    float spacing = 0;
    // Children with a preferred size (Text, Image) are sized to it.
    bool controlChildSize = true;

    virtual ~LayoutGroup() = default;
    // Size the children need, padding included.
    virtual Vector2 PreferredSize() const;
    // Sizes and places the children inside this rect (centred across the axis).
    virtual void PlaceChildren();

protected:
    void LateUpdate() override { PlaceChildren(); }
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() { axis = Axis::Horizontal; }
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() { axis = Axis::Vertical; }
};

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::PreferredSize;
    FitMode verticalFit = FitMode::PreferredSize;

    // Sizes the rect now from the group or element on this object.
    void Fit();

protected:
    void LateUpdate() override;
};

struct LayoutRebuilder {
    // Fits and places every fitter and group in the subtree, deepest first.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace Engine
