// RenderContext, what a renderer draws through: the SDL side of drawing, private to the engine.
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace vb {

class Camera;
class Texture;

// What a renderer draws into: the SDL renderer with the current target, and the transform from world
// space (or, in overlay passes, screen pixels with the origin bottom-left) to target pixels (top-left).
// Triangles are batched; consecutive draws with the same texture and blend become one SDL call.
class RenderContext {
public:
    SDL_Renderer* sdl = nullptr;
    const Camera* camera = nullptr;  // null in overlay passes
    int width = 0, height = 0;       // target size in pixels

    // px = m[0] x + m[1] y + m[2] z + m[3];  py = m[4] x + m[5] y + m[6] z + m[7]
    float m[8] = {1, 0, 0, 0, 0, -1, 0, 0};
    Vector2 ToPixel(Vector3 p) const {
        return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7]};
    }
    // Target pixels per world unit (per screen pixel in overlay passes).
    float pixelsPerUnit() const;

    // Textured (or, with a null texture, flat) triangles in target pixels.
    void DrawTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount);
    // A quad from four world (or screen) points in the order bottom-left, bottom-right, top-right,
    // top-left, with texture coordinates uv = {u0, v0, u1, v1} (v0 at the top edge) and one colour.
    void DrawQuad(SDL_Texture* texture, SDL_BlendMode blend, const Vector3 corners[4], const float uv[4], Color color);
    // Draws a texture through a material's blend and colour rules.
    void DrawQuad(const Texture* texture, const Material* material, const MaterialPropertyBlock* block,
                  const Vector3 corners[4], const float uv[4], Color color);
    // Sends the batched triangles to SDL; call before drawing with SDL directly.
    void Flush();

    // How a material draws a colour: the SDL blend, the vertex colour and how many times to draw
    // (an additive light brighter than 1 adds up over several passes; 0: nothing to draw).
    static int Shade(const Material* material, const MaterialPropertyBlock* block, Color color, Color& out,
                     SDL_BlendMode& blend);

    // Converts colours and maps a material's blend to SDL's.
    static SDL_Color ToSdl(Color c);
    static SDL_BlendMode ToSdl(BlendKind b);

    int drawCalls = 0;
    int trianglesDrawn = 0;

private:
    // Adds triangles to the batch as they are.
    void AppendTriangles(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount);
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace vb
