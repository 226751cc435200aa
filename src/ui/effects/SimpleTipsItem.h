#pragma once
// One floating message: a plate (background image and transparency group on
// this object) around a text child that the plate's layout fits. Taken from
// SimpleTipsItemPool by SimpleTipsUI; after its 1.5 s fade (game time) it
// gives itself back to the pool, which deactivates it.

#include <string>

#include "engine/object/Handle.h"
#include "engine/tween/Sequence.h"
#include "pool/CustomPoolGO.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Nimbra {

class SimpleTipsItem : public CustomPoolGO {
public:
    // Timeline of the plate's alpha: up to kShownAlpha, a pause, down to 0.
    static constexpr float kFadeInSeconds = 1.0f / 6.0f;
    static constexpr float kHoldSeconds = 2.0f / 3.0f;
    static constexpr float kFadeOutSeconds = 2.0f / 3.0f;
    static constexpr float kShownAlpha = 0.5f;

    // The message text widget (template field "text": path of the child).
    Engine::Handle<Engine::Text> text;

    // Shows `message` in the middle of the panel and starts the fade; the
    // plate fits the text before this returns.
    void PlayWaitingFade(const std::string& message);

    const std::string& message() const;

    static void Register();

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::RectTransform> _rectTransform;
    Engine::Handle<Engine::CanvasGroup> _group;
    Engine::Handle<Engine::Image> _background;
};

}  // namespace Nimbra
