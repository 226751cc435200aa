/*
 * Caches one text layout made at a fixed size and derives the local rect from it. Changing the
 * text or font marks the cache stale and the next layout() call rebuilds it, so several changes in
 * a row cost one layout. The font size only scales the result and leaves the cache valid.
 */
#include "engine/ui/WorldText.h"

#include "engine/ui/FontMetrics.h"

namespace Engine {

void WorldText::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _valid = false;
}

void WorldText::SetFont(std::string fontPath) {
    if (fontPath == _font) return;
    _font = std::move(fontPath);
    _valid = false;
}

const TextLayout& WorldText::layout() const {
    if (!_valid) {
        TextLayoutParams params{
            .fontSize = kLayoutSize, .wrapWidth = 0, .spriteAspect = &Text::InlineSpriteAspect};
        _layout = LayoutText(_text, FontMetrics::For(_font), params);
        _valid = true;
    }
    return _layout;
}

Rect WorldText::LocalRect() const {
    const TextLayout& l = layout();
    float k = _fontSize / kLayoutSize;
    float w = l.width * k, h = l.height * k;
    // The alignment's number is read as row * 3 + column: 5 gives column 2 and row 1, so x = -w
    // and y = -h / 2.
    int align = static_cast<int>(alignment);
    int column = align % 3, row = align / 3;  // 0 left/top, 1 centre, 2 right/bottom
    // The anchor is the side named: Left puts the block's left edge on the position.
    float x = column == 0 ? 0 : column == 1 ? -w / 2 : -w;
    float y = row == 0 ? -h : row == 1 ? -h / 2 : 0;
    return {x, y, w, h};
}

}  // namespace Engine
