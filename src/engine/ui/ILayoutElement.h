#pragma once
// What a UI element would like to measure, for layout fitting (LayoutFit.h):
// Text and Image implement it. Main thread only.

namespace Engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float preferredWidth() const = 0;
    virtual float preferredHeight() const = 0;
};

}  // namespace Engine
