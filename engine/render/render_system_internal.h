// The SDL side of the render system, private to the engine: the window, the renderer, the frame
// targets, the screen's drawing context and the renderer-side textures.
#pragma once
#include <SDL.h>

#include "engine/render/render_system.h"
#include "engine/render/renderer_internal.h"
#include "engine/render/texture_internal.h"

namespace vb {

struct RenderSystem::Native {
    explicit Native(RenderSystem& s) : system(s) {}
    RenderSystem& system;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;        // headless target
    SDL_Texture* frameTexture = nullptr;   // window: the frame is drawn here, then shown
    RenderContext screenContext;           // what overlay passes draw through

    // Renderer-side texture of a texture, created or re-uploaded as needed; null without a renderer.
    SDL_Texture* TextureOf(const Texture2D& t);
    SDL_Texture* TextureOf(const Texture& t);
};

}  // namespace vb
