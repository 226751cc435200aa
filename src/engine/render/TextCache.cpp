/*
 * Keeps rendered runs of text as textures, keyed by font, pixel size and text, so a run is
 * rendered once and then reused. Get looks the run up and, when it is new, has Font open or find
 * the typeface before rendering and uploading. Each Get stamps the run with the current frame, and
 * EndFrame drops those whose stamp has grown too old. Fonts that could not be opened and runs that
 * could not be rendered are remembered too, which keeps the work and the log lines from repeating.
 */
#include "engine/render/TextCache.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/render/TextureUpload.h"
#include "engine/resource/Resources.h"

namespace Engine {

namespace Sdl {
// The static keeps the first outcome, so a failed start is not tried again.
bool EnsureTtf() {
    static const bool s_ok = TTF_WasInit() || TTF_Init() == 0;
    return s_ok;
}
}  // namespace Sdl

std::size_t TextCache::KeyHash::operator()(const KeyView& k) const {
    // Fonts are few: their length and the size are enough to tell them apart here.
    std::size_t h = std::hash<std::string_view>{}(k.text);
    return h ^
           (static_cast<std::size_t>(k.pixelSize) * 0x9E3779B97F4A7C15ull + (k.font.size() << 20));
}

// The returned font stays owned by _fonts. Each size of a font is opened on its own.
TTF_Font* TextCache::Font(std::string_view font, int pixelSize) {
    auto key = std::make_pair(std::string(font), pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
    if (_missingFonts.count(font)) return nullptr;
    std::filesystem::path file = Resources::Resolve(font, {".ttf", ".otf"});
    Sdl::FontPtr opened;
    if (!file.empty() && Sdl::EnsureTtf())
        opened.reset(TTF_OpenFont(file.string().c_str(), pixelSize));
    if (!opened) {
        Log::Write(LogLevel::Error, fmt::format("TextCache: cannot open font; font={}; error={}",
                                                font, file.empty() ? "not found" : SDL_GetError()));
        _missingFonts.emplace(std::string(font), true);
        return nullptr;
    }
    return _fonts.emplace(std::move(key), std::move(opened)).first->second.get();
}

// Gives 0 when the size is not positive or the font cannot be opened.
int TextCache::Ascent(std::string_view font, int pixelSize) {
    TTF_Font* f = pixelSize > 0 ? Font(font, pixelSize) : nullptr;
    return f ? TTF_FontAscent(f) : 0;
}

const TextCache::Entry* TextCache::Get(std::string_view font, int pixelSize,
                                       std::string_view utf8) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    auto it = _entries.find(KeyView(font, pixelSize, utf8));
    if (it == _entries.end()) {
        Key key{std::string(font), pixelSize, std::string(utf8)};
        TTF_Font* f = Font(font, pixelSize);
        if (!f) return nullptr;
        Entry e;
        // The renderer needs a terminated string, which a string_view does not promise, so the
        // key's own copy is used. It must be read before the key is moved into the map.
        const std::string& text = key.text;
        // Rendered in white and keyed without a colour, so one texture can be tinted to whatever
        // colour is drawn.
        if (Sdl::SurfacePtr s{
                TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})}) {
            e.texture = UploadTexture(_renderer, s.get());
            e.width = s->w;
            e.height = s->h;
        }
        ++_renders;
        if (!e.texture) {
            Log::Write(LogLevel::Error,
                       fmt::format("TextCache: cannot render text; size={}; error={}", pixelSize,
                                   SDL_GetError()));
        } else {
            SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
        }
        // A failed run is kept too (without a texture) so it is not retried every frame.
        it = _entries.emplace(std::move(key), std::move(e)).first;
    }
    // Failed runs are stamped as well, so they stay remembered for as long as they are asked for.
    it->second.lastUsed = _frame;
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::EndFrame() {
    ++_frame;
    // Without this the unsigned subtraction below would wrap in the first frames and drop
    // everything. With _keepFrames at 60 and _frame now 100, a run last used in frame 39 goes and
    // one from frame 40 stays.
    if (_frame < static_cast<std::uint64_t>(_keepFrames)) return;
    std::uint64_t oldest = _frame - static_cast<std::uint64_t>(_keepFrames);
    std::erase_if(_entries, [oldest](const auto& kv) { return kv.second.lastUsed < oldest; });
}

}  // namespace Engine
