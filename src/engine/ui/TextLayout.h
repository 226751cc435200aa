#pragma once
// Lays out a UI text: splits the string into runs of plain text and inline
// sprites ("<sprite=N>", N an index of the inline sprite sheet), drops the
// simple style tags (<b>, <i>, <color=…>, <size=…> and their ends) from the
// measure, breaks lines at "\n" and, with a wrap width, between words and
// between wide (CJK) characters. Used by Text; backends draw from the result.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class FontMetrics;

struct TextRun {
    std::string text;      // empty for a sprite
    int spriteIndex = -1;  // >= 0 for an inline sprite
    float x = 0;           // from the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // lines times the line height
    float lineHeight = 0;
};

struct TextLayoutParams {
    float fontSize = 36;
    float wrapWidth = 0;  // 0: no wrapping
    // Width of inline sprite N relative to the font size (1 for a square sprite).
    float (*spriteAspect)(int index) = nullptr;
};

TextLayout LayoutText(std::string_view text, const FontMetrics& metrics,
                      const TextLayoutParams& params);

}  // namespace Engine
