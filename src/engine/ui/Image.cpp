#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/resource/Resources.h"

namespace Engine {

namespace {
// Canvas units per world unit of a sprite: a sprite of 100 pixels per unit
// shows one canvas unit per pixel.
constexpr float kReferencePixelsPerUnit = 100;

Vector2 NativeSize(const Sprite& s) {
    float ppu = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : kReferencePixelsPerUnit;
    return s.size() * (kReferencePixelsPerUnit / ppu);
}
}  // namespace

void Image::SetFillAmount(float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

bool Image::SetSprite(std::string_view path) {
    sprite = Resources::Load<Sprite>(path);
    return sprite != nullptr;
}

void Image::SetNativeSize() {
    RectTransform* rt = gameObject().rectTransform();
    if (!rt || !sprite) return;
    Vector2 size = NativeSize(*sprite);
    rt->SetSizeWithCurrentAnchors(0, size.x);
    rt->SetSizeWithCurrentAnchors(1, size.y);
}

float Image::preferredWidth() const {
    return sprite ? NativeSize(*sprite).x : 0;
}

float Image::preferredHeight() const {
    return sprite ? NativeSize(*sprite).y : 0;
}

}  // namespace Engine
