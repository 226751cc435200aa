/*
 * Holds the text's settings and measures them lazily. A setter that changes something only marks
 * both cached layouts stale; the next read of a size or of the lines goes through Compute, which
 * calls LayoutText if the cache cannot answer. A changed rect width needs no notification, because
 * each cache remembers the wrap width it was made for.
 */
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
    Invalidate();
}

void Text::SetFontSize(float size) {
    if (size == _fontSize) return;
    // Zero, negative and NaN sizes all end up as 0.
    _fontSize = size > 0 ? size : 0;
    Invalidate();
}

void Text::SetFont(std::string fontPath) {
    if (fontPath == _font) return;
    _font = std::move(fontPath);
    Invalidate();
}

void Text::SetWordWrap(bool wrap) {
    if (wrap == _wordWrap) return;
    _wordWrap = wrap;
    Invalidate();
}

float Text::InlineSpriteAspect(int index) {
    auto sheet = Resources::Load<SpriteAtlas>(kInlineSheet);
    auto sprite = sheet ? sheet->GetSprite(std::to_string(index)) : nullptr;
    if (!sprite || sprite->rect.height <= 0) {
        // Shared by all texts, so a missing sprite is logged once per index and not at every
        // measure.
        static std::set<int> s_reported;
        if (s_reported.insert(index).second)
            Log::Write(LogLevel::Warning, fmt::format("Text: no inline sprite; index={}, sheet={}",
                                                      index, kInlineSheet));
        return 1;
    }
    return sprite->rect.width / sprite->rect.height;
}

void Text::Invalidate() {
    _unwrapped.valid = false;
    _drawn.valid = false;
}

const TextLayout& Text::Compute(Cached& cache, float wrapWidth) const {
    // Comparing the width catches a resized rect, which never calls Invalidate.
    if (cache.valid && cache.wrap == wrapWidth) return cache.layout;
    // Without wrapping both layouts are the same: measure once.
    Cached& other = &cache == &_drawn ? _unwrapped : _drawn;
    if (wrapWidth == 0 && other.valid && other.wrap == 0) {
        cache = other;
        return cache.layout;
    }
    TextLayoutParams params{
        .fontSize = _fontSize, .wrapWidth = wrapWidth, .spriteAspect = &Text::InlineSpriteAspect};
    // A static function fits the plain function pointer in the params, so layout code needs no
    // knowledge of atlases.
    cache.layout = LayoutText(_text, FontMetrics::For(_font), params);
    cache.wrap = wrapWidth;
    cache.valid = true;
    return cache.layout;
}

float Text::RectWidth() const {
    const RectTransform* rt = gameObject().rectTransform();
    // 0 means no wrapping to Compute, so a text without a rect transform stays unwrapped.
    return rt ? rt->rect().width : 0;
}

const TextLayout& Text::layout() const {
    return Compute(_drawn, _wordWrap ? RectWidth() : 0);
}

void Text::ForceMeshUpdate() {
    Invalidate();
    layout();
}

float Text::preferredWidth() const {
    return Compute(_unwrapped, 0).width;
}

float Text::preferredHeight() const {
    return layout().height;
}

}  // namespace Engine
