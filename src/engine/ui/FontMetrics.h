#pragma once
// Widths and line heights of text in one font, measured with SDL2_ttf (no
// display needed). When the font file cannot be opened, a fixed-advance
// metric stands in (half the size per ASCII character, the full size for any
// other, 1.2 times the size per line), with one log line per font. Used by
// Text's layout. Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class FontMetrics {
public:
    // Metrics of the font at a resource path without extension ("fonts/nimbra")
    // under the current resource root; opened once and kept for the process.
    static FontMetrics& For(std::string_view fontPath);

    ~FontMetrics();
    FontMetrics(const FontMetrics&) = delete;
    FontMetrics& operator=(const FontMetrics&) = delete;

    // Advance width of a UTF-8 run (no markup) at `size` canvas units.
    float Width(std::string_view utf8, float size) const;
    // Distance between two baselines at `size`.
    float LineHeight(float size) const;
    // False when the fixed-advance stand-in is in use.
    bool fromFont() const { return _font != nullptr; }

private:
    FontMetrics(std::string_view fontPath, const std::filesystem::path& file);
    void* _font = nullptr;  // TTF_Font, opened at kMeasureSize
    float _lineSkip = 0;    // at kMeasureSize
};

}  // namespace Engine
