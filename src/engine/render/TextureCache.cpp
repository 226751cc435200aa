/*
 * Looks an image path up in the map and, on a miss, decodes the file, uploads it and stores the
 * outcome.
 */
#include "engine/render/TextureCache.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/render/TextureUpload.h"

namespace Engine {

SDL_Texture* TextureCache::Get(const std::string& file) {
    auto it = _textures.find(file);
    if (it != _textures.end()) return it->second.get();
    Sdl::TexturePtr texture;
    if (Sdl::SurfacePtr surface{IMG_Load(file.c_str())}) {
        texture = UploadTexture(_renderer, surface.get());
        if (texture) {
            SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
            // Sprites are drawn scaled: smooth rather than blocky.
            SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        }
    }
    // Reached when either decoding or the upload failed; SDL_image reports through SDL's error
    // too, so one message covers both.
    if (!texture)
        Log::Write(LogLevel::Error,
                   fmt::format("TextureCache: cannot load image; file={}; error={}", file,
                               SDL_GetError()));
    // A null is stored as well, so the find above hits next time and skips the disk.
    return _textures.emplace(file, std::move(texture)).first->second.get();
}

}  // namespace Engine
