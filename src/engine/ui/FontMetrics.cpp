#include "engine/ui/FontMetrics.h"

#include <map>

#include <SDL_ttf.h>
#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"

namespace Engine {

namespace {
// Fonts are opened at one size and scaled: widths grow linearly with size up
// to hinting, which layout does not need.
constexpr int kMeasureSize = 64;

TTF_Font* Font(void* f) {
    return static_cast<TTF_Font*>(f);
}
}  // namespace

FontMetrics& FontMetrics::For(std::string_view fontPath) {
    // Keyed by the file found, so a changed resource root finds its own font.
    static std::map<std::string, std::unique_ptr<FontMetrics>, std::less<>> s_fonts;
    std::filesystem::path file = Resources::Resolve(fontPath, {".ttf", ".otf"});
    std::string key = file.empty() ? "missing:" + std::string(fontPath) : file.string();
    auto it = s_fonts.find(key);
    if (it == s_fonts.end())
        it = s_fonts.emplace(key, std::unique_ptr<FontMetrics>(new FontMetrics(fontPath, file)))
                 .first;
    return *it->second;
}

FontMetrics::FontMetrics(std::string_view fontPath, const std::filesystem::path& file) {
    if (!file.empty() && (TTF_WasInit() || TTF_Init() == 0))
        _font = TTF_OpenFont(file.string().c_str(), kMeasureSize);
    if (_font) {
        _lineSkip = static_cast<float>(TTF_FontLineSkip(Font(_font)));
        return;
    }
    Log::Write(
        LogLevel::Warning,
        fmt::format("FontMetrics: font not found, using fixed-advance metrics; font={}", fontPath));
}

FontMetrics::~FontMetrics() {
    // Closed at exit unless a backend has shut SDL_ttf down already (which freed it).
    if (_font && TTF_WasInit() > 0) TTF_CloseFont(Font(_font));
}

float FontMetrics::Width(std::string_view utf8, float size) const {
    if (utf8.empty() || size <= 0) return 0;
    if (_font) {
        std::string text(utf8);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(Font(_font), text.c_str(), &w, &h) == 0)
            return static_cast<float>(w) * size / kMeasureSize;
    }
    float width = 0;
    for (unsigned char c : utf8) {
        if (c < 0x80)
            width += 0.5f * size;
        else if ((c & 0xC0) != 0x80)
            width += size;  // lead byte of a wide character
    }
    return width;
}

float FontMetrics::LineHeight(float size) const {
    if (_font) return _lineSkip * size / kMeasureSize;
    return 1.2f * size;
}

}  // namespace Engine
