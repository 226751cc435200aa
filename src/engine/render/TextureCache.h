#pragma once
// Textures of sprite image files for one renderer, loaded on first use and
// kept until the cache goes (with its renderer). A file that cannot be read
// is logged once and gives null from then on, so a missing picture costs
// nothing per frame. Used by the frame drawer.

#include <map>
#include <string>
#include <string_view>

#include "engine/window/SdlPtr.h"

namespace Engine {

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

    // Texture of an image file; null when it cannot be loaded. Lives as long as the cache.
    SDL_Texture* Get(const std::string& file);
    int loadedCount() const { return static_cast<int>(_textures.size()); }

private:
    SDL_Renderer* _renderer;
    std::map<std::string, Sdl::TexturePtr, std::less<>> _textures;
};

}  // namespace Engine
