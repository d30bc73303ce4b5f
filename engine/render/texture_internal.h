// The renderer side of textures, private to the engine.
#pragma once
#include <cstdint>

#include "engine/render/texture.h"

struct SDL_Texture;

namespace vb {

struct Texture::GpuSlot {
    SDL_Texture* tex = nullptr;
    uint64_t generation = 0;
    uint32_t uploadedVersion = 0;
    int w = 0, h = 0;
    FilterMode filter = FilterMode::Bilinear;
};

}  // namespace vb
