#include "engine/ui/Text.h"

#include <set>

#include <fmt/format.h>

#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"
#include "engine/ui/FontMetrics.h"

namespace Engine {

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _valid = false;
}

void Text::SetFontSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size > 0 ? size : 0;
    _valid = false;
}

void Text::SetFont(std::string fontPath) {
    if (fontPath == _font) return;
    _font = std::move(fontPath);
    _valid = false;
}

void Text::SetWordWrap(bool wrap) {
    if (wrap == _wordWrap) return;
    _wordWrap = wrap;
    _valid = false;
}

float Text::InlineSpriteAspect(int index) {
    auto sheet = Resources::Load<SpriteAtlas>(kInlineSheet);
    auto sprite = sheet ? sheet->GetSprite(std::to_string(index)) : nullptr;
    if (!sprite || sprite->rect.height <= 0) {
        static std::set<int> s_reported;
        if (s_reported.insert(index).second)
            Log::Write(LogLevel::Warning, fmt::format("Text: no inline sprite; index={}, sheet={}",
                                                      index, kInlineSheet));
        return 1;
    }
    return sprite->rect.width / sprite->rect.height;
}

const TextLayout& Text::Compute(float wrapWidth) const {
    if (_valid && _layoutWrap == wrapWidth) return _layout;
    TextLayoutParams params{
        .fontSize = _fontSize, .wrapWidth = wrapWidth, .spriteAspect = &Text::InlineSpriteAspect};
    _layout = LayoutText(_text, FontMetrics::For(_font), params);
    _layoutWrap = wrapWidth;
    _valid = true;
    return _layout;
}

float Text::RectWidth() const {
    const RectTransform* rt = gameObject().rectTransform();
    return rt ? rt->rect().width : 0;
}

const TextLayout& Text::layout() const {
    return Compute(_wordWrap ? RectWidth() : 0);
}

void Text::ForceMeshUpdate() {
    _valid = false;
    layout();
}

float Text::preferredWidth() const {
    return Compute(0).width;
}

float Text::preferredHeight() const {
    return layout().height;
}

}  // namespace Engine
