#pragma once
// Null-safe setters for the widgets a dialog's template binds: a missing
// binding (a template without that widget) leaves the panel working.

#include <string>

#include "economy/CatUtils.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Nimbra::DialogWidgets {

inline void SetText(const Engine::Handle<Engine::Text>& text, std::string value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

inline void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

inline void SetSlider(const Engine::Handle<Engine::Slider>& slider, float value) {
    if (Engine::Slider* s = slider.Get()) s->SetValue(value);
}

// The cat's body picture at the sprite's own size; none when it has no sprite.
inline void SetCatImage(const Engine::Handle<Engine::Image>& image, const CatTableDataItem& td) {
    Engine::Image* img = image.Get();
    if (!img) return;
    img->sprite = CatUtils::GetCatBodyIcon(td);
    if (img->sprite) img->SetNativeSize();
}

}  // namespace Nimbra::DialogWidgets
