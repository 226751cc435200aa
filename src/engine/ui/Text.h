#pragma once
// A UI text: a UTF-8 string that may show inline sprites ("<sprite=3>") from
// the inline sheet "sprites/inline", in one font, size, colour and alignment,
// wrapped at its rect's width when wordWrap is on. Its preferred size comes
// from the font's metrics (FontMetrics), so layout works headless. The layout
// is recomputed when the text, size, font, wrapping or width changes.

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

class Text : public Graphic, public ILayoutElement {
public:
    // Resource path of the font and of the inline sprite sheet.
    static constexpr const char* kDefaultFont = "fonts/nimbra";
    static constexpr const char* kInlineSheet = "sprites/inline";

    TextAlignment alignment = TextAlignment::Center;

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size);
    const std::string& font() const { return _font; }
    void SetFont(std::string fontPath);
    bool wordWrap() const { return _wordWrap; }
    void SetWordWrap(bool wrap);

    // Size the whole text needs: the widest line unwrapped, and the height of
    // its lines (wrapped at the rect's width when wordWrap is on).
    float preferredWidth() const override;
    float preferredHeight() const override;
    Vector2 GetPreferredValues() const { return {preferredWidth(), preferredHeight()}; }
    // The lines as drawn in the rect's current width (recomputed when stale).
    const TextLayout& layout() const;
    // Recomputes the layout now (after a change, before reading geometry).
    void ForceMeshUpdate();

    // Width of inline sprite `index` relative to the font size; 1 when the sheet lacks it.
    static float InlineSpriteAspect(int index);

private:
    struct Cached {
        TextLayout layout;
        bool valid = false;
        float wrap = -1;
    };
    const TextLayout& Compute(Cached& cache, float wrapWidth) const;
    void Invalidate();
    float RectWidth() const;

    std::string _text;
    float _fontSize = 36;
    std::string _font = kDefaultFont;
    bool _wordWrap = false;

    // The unwrapped layout (preferred width) and the one drawn in the rect, kept
    // apart so that layout fitting every frame measures nothing twice.
    mutable Cached _unwrapped;
    mutable Cached _drawn;
};

}  // namespace Engine
