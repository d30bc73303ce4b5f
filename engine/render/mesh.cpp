/*
 * Computes normals and boxes for meshes built in code, and draws a mesh by projecting its vertices
 * to pixels and handing over an indexed triangle list. The renderer reads the MeshFilter on its
 * own object at each call. A mesh's stored box changes only through Clear and RecalculateBounds,
 * while the renderer's box is worked out from the vertices every time.
 */
#include "engine/render/mesh.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/render/render_fields.h"
#include "engine/render/render_system_internal.h"
#include "engine/render/texture.h"

namespace vb {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    triangles.clear();
    normals.clear();
    colors.clear();
    bounds_ = Bounds();
}

void Mesh::RecalculateNormals() {
    // Zeroing first keeps a second call from adding to the old normals.
    normals.assign(vertices.size(), Vector3());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // The negative tests come first, so the cast to size_t only sees indices of 0 or more. One
        // bad index drops the whole triangle.
        if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(std::max({a, b, c})) >= vertices.size()) continue;
        // Left unnormalised, the cross product is twice the triangle's area long, so larger faces
        // weigh more in the shared normals.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) n = n.normalized();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts as a point on the first vertex, so only vertices shape the box.
    bounds_ = Bounds(vertices[0], Vector3());
    for (const auto& v : vertices) bounds_.Encapsulate(v);
}

Bounds MeshRenderer::bounds() const {
    Vector3 pos = transform()->position();
    MeshFilter* mf = GetComponent<MeshFilter>();
    if (!mf || !mf->mesh || mf->mesh->vertices.empty()) return Bounds(pos, Vector3());
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Bounds b(m.MultiplyPoint(mf->mesh->vertices[0]), Vector3());
    // Transforming each vertex, not the corners of the mesh's own box, keeps the result tight
    // under rotation.
    for (const auto& v : mf->mesh->vertices) b.Encapsulate(m.MultiplyPoint(v));
    return b;
}

void MeshRenderer::Draw(RenderContext& ctx) {
    MeshFilter* mf = GetComponent<MeshFilter>();
    if (!mf || !mf->mesh) return;
    const Mesh& mesh = *mf->mesh;
    if (mesh.vertices.empty() || mesh.triangles.size() < 3) return;
    const Material* mat = sharedMaterial ? sharedMaterial.get() : Material::defaultSprite().get();
    const Texture* tex = mat->mainTexture.get();
    if (!tex) tex = Texture2D::whiteTexture().get();
    RenderSystem* rs = RenderSystem::Get();
    SDL_Texture* st = rs ? rs->native().TextureOf(*tex) : nullptr;
    if (!st) return;
    Color shade;
    SDL_BlendMode blend;
    int passes = RenderContext::Shade(mat, HasPropertyBlock() ? &propertyBlock() : nullptr, Color::white(), shade, blend);
    if (passes <= 0) return;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    std::vector<SDL_Vertex> verts(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        Vector2 p = ctx.ToPixel(m.MultiplyPoint(mesh.vertices[i]));
        Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2();
        Color c = i < mesh.colors.size() ? mesh.colors[i] * shade : shade;
        verts[i].position = SDL_FPoint{p.x, p.y};
        // Mesh v runs up from the bottom and SDL's runs down from the top, so 0.25 becomes 0.75.
        verts[i].tex_coord = SDL_FPoint{t.x, 1.0f - t.y};
        verts[i].color = RenderContext::ToSdl(c);
    }
    std::vector<int> idx;
    idx.reserve(mesh.triangles.size());
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        int n = static_cast<int>(verts.size());
        // Indices go to the draw call as they are, so a triangle pointing outside verts must be
        // dropped here.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        idx.push_back(a);
        idx.push_back(b);
        idx.push_back(c);
    }
    for (int p = 0; p < passes; ++p)
        ctx.DrawTriangles(st, blend, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

VB_REGISTER(MeshFilter);
VB_REGISTER(MeshRenderer);

}  // namespace vb
