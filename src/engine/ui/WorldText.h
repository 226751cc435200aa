#pragma once
// A text on a world object (a label over a cat): the string laid out like a
// UI Text, `fontSize` world units tall per line, placed around the object's
// position by `alignment` (Center: the block's middle on the position;
// Bottom: its bottom edge; …), turned and scaled with the object, drawn in
// the world's sorting order (its own sorting layer and order, or the
// SortingGroup above it). Drawing backends read layout() and the fields.
// Template fields ("WorldText"): "text", "fontSize", "font", "color",
// "alignment", "sortingLayerName", "sortingOrder".

#include <string>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class WorldText : public Component {
public:
    // The layout is made at this size; the drawer scales it to fontSize.
    static constexpr float kLayoutSize = 100;

    Color color;
    TextAlignment alignment = TextAlignment::Center;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size > 0 ? size : 0; }
    const std::string& font() const { return _font; }
    void SetFont(std::string fontPath);

    // Lines at kLayoutSize (recomputed when the text or font changed).
    const TextLayout& layout() const;
    // The block's rect in the object's local space (world units).
    Rect LocalRect() const;

protected:
    bool ReceivesFrameHooks() const override { return false; }

private:
    std::string _text;
    float _fontSize = 0.4f;
    std::string _font = Text::kDefaultFont;
    mutable TextLayout _layout;
    mutable bool _valid = false;
};

}  // namespace Engine
