#pragma once
// A UI picture: a sprite tinted by a colour, drawn whole (simple), as a
// 9-slice (sliced) or partly (filled: fillAmount of it, from the left, the
// bottom or around the centre). Without a sprite it is a plain rectangle of
// its colour. Drawing backends read these fields; the hit test uses the rect.

#include <memory>

#include "engine/resource/Assets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);
    // Loads the sprite at a resource path ("sprites/fish", "atlas/cat/body_3");
    // false (logged by the store) when there is none, and the image shows no sprite.
    bool SetSprite(std::string_view path);
    // Sizes the rect to the sprite's pixels (one canvas unit per pixel at 100 pixels per unit).
    void SetNativeSize();

    float preferredWidth() const override;
    float preferredHeight() const override;

private:
    float _fillAmount = 1;
};

}  // namespace Engine
