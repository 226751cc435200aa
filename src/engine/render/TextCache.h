#pragma once
// Rendered runs of text for one renderer: a run of UTF-8 in one font at one
// pixel size is rasterised once with SDL2_ttf (white, tinted when drawn) and
// kept while it is drawn; a run not drawn for `keepFrames` frames is dropped
// at EndFrame. So an unchanged text costs no new rendering per frame. Fonts
// are resource paths without extension ("fonts/nimbra"); a font that cannot be
// opened is logged once and its texts are not drawn. Used by the frame drawer.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/window/SdlPtr.h"

namespace Engine {

class TextCache {
public:
    struct Entry {
        Sdl::TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    explicit TextCache(SDL_Renderer* renderer, int keepFrames = 120)
        : _renderer(renderer), _keepFrames(keepFrames) {}

    // The rendered run; null when the font is missing or the run is empty.
    // Valid until the next EndFrame.
    const Entry* Get(std::string_view font, int pixelSize, std::string_view utf8);
    // Ascent of the font at a pixel size (0 without the font).
    int Ascent(std::string_view font, int pixelSize);
    // Drops runs unused for keepFrames frames; call once per drawn frame.
    void EndFrame();

    // Runs rasterised since the cache was made (tests: a steady frame adds none).
    int renderCount() const { return _renders; }
    int size() const { return static_cast<int>(_entries.size()); }

private:
    TTF_Font* Font(std::string_view font, int pixelSize);

    SDL_Renderer* _renderer;
    int _keepFrames;
    std::uint64_t _frame = 0;
    int _renders = 0;
    // Runs by (font, pixel size, text), found by views: a cached run costs
    // one hash of its text and no allocation.
    struct Key {
        std::string font;
        int pixelSize;
        std::string text;
    };
    struct KeyView {
        std::string_view font;
        int pixelSize;
        std::string_view text;
        KeyView(std::string_view f, int size, std::string_view t)
            : font(f), pixelSize(size), text(t) {}
        KeyView(const Key& k) : font(k.font), pixelSize(k.pixelSize), text(k.text) {}
        bool operator==(const KeyView&) const = default;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(const KeyView& a, const KeyView& b) const { return a == b; }
    };
    std::unordered_map<Key, Entry, KeyHash, KeyEqual> _entries;
    std::map<std::pair<std::string, int>, Sdl::FontPtr, std::less<>> _fonts;
    std::map<std::string, bool, std::less<>> _missingFonts;
};

}  // namespace Engine
