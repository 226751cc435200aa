#pragma once
// Owning handles of SDL objects (windows, renderers, textures, surfaces,
// fonts, sounds): a unique_ptr that calls the matching SDL destroy function.
// Every SDL resource the backends make is held in one of these.

#include <memory>

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace Engine::Sdl {

template <class T, void (*Destroy)(T*)>
struct Deleter {
    void operator()(T* p) const {
        if (p) Destroy(p);
    }
};

// A texture made for a software renderer keeps its pixels (an SDL_Surface)
// as its user data, for direct blits; it goes with the texture.
inline void DestroyTexture(SDL_Texture* texture) {
    if (auto* source = static_cast<SDL_Surface*>(SDL_GetTextureUserData(texture)))
        SDL_FreeSurface(source);
    SDL_DestroyTexture(texture);
}

using WindowPtr = std::unique_ptr<SDL_Window, Deleter<SDL_Window, SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, Deleter<SDL_Renderer, SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, Deleter<SDL_Texture, DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, Deleter<SDL_Surface, SDL_FreeSurface>>;
using FontPtr = std::unique_ptr<TTF_Font, Deleter<TTF_Font, TTF_CloseFont>>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, Deleter<Mix_Chunk, Mix_FreeChunk>>;
using MusicPtr = std::unique_ptr<Mix_Music, Deleter<Mix_Music, Mix_FreeMusic>>;

// One SDL subsystem (SDL_INIT_VIDEO, SDL_INIT_AUDIO) held for the object's
// lifetime; SDL counts these, so nested holders are fine.
class Subsystem {
public:
    explicit Subsystem(Uint32 flags) : _flags(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}
    ~Subsystem() {
        if (_flags) SDL_QuitSubSystem(_flags);
    }
    Subsystem(const Subsystem&) = delete;
    Subsystem& operator=(const Subsystem&) = delete;
    bool ok() const { return _flags != 0; }

private:
    Uint32 _flags;
};

// Starts SDL_ttf once for the process. It is never shut down: fonts opened
// elsewhere (text metrics) stay open to the end of the process.
bool EnsureTtf();

}  // namespace Engine::Sdl
