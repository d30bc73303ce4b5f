/*
 * Keeps canvas rectangles up to date, turns the canvas hierarchy into sorted groups of graphics,
 * and uses those groups both to draw and to find what lies under a screen point. UpdateCanvases
 * has to run first, because hit tests and drawing read the rectangles it leaves. BuildGroups then
 * walks the canvases through Visit, which fills groups_ with raw pointers; Raycast rebuilds them
 * on every call, while drawing reuses them until groupsCurrent_ is cleared. One ordering serves
 * both uses, so what is drawn last is also reported first by a hit test.
 */
#include "engine/ui/ui_system.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_system_internal.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace vb {

VB_ENGINE_SYSTEM(UISystem, 50);

namespace {
UISystem* gUI = nullptr;

// Parents are synced before their children. An inactive object cuts off its whole branch, and so
// does a child that has no RectTransform.
void SyncTree(RectTransform* rt) {
    if (!rt->gameObject()->activeInHierarchy()) return;
    rt->Sync();
    for (Transform* c : rt->children())
        if (auto* r = TypeCast<RectTransform>(c)) SyncTree(r);
}

// The first enabled component of a class on the object (these run for every interface object
// several times a frame, so they make no lists).
template <class T>
T* EnabledOn(GameObject* go) {
    for (Component* c : go->components())
        if (T* t = TypeCast<T>(c); t && !c->destroyed() && t->enabled()) return t;
    return nullptr;
}

Canvas* EnabledCanvasOn(GameObject* go) { return EnabledOn<Canvas>(go); }

// Sort order of the groups. Camera depth counts only for camera canvases and is zeroed for the
// other kinds, so it cannot separate two overlay groups. seq breaks the remaining ties by visiting
// order: a nested canvas with its root's layer and order draws above the root.
auto GroupKey(const UISystem::SortGroup& g) {
    return std::make_tuple(g.kind, g.kind == 1 ? g.cameraDepth : 0.0f, g.layer, g.order, g.seq);
}
}  // namespace

UISystem* UISystem::Get() { return gUI; }

void UISystem::Init() {
    gUI = this;
    // ttfStarted_ is set only when this call started SDL_ttf, so Shutdown does not quit a library
    // that was already running.
    if (!TTF_WasInit()) {
        if (TTF_Init() == 0) ttfStarted_ = true;
        else Debug::LogError(std::string("Font engine failed to start: ") + TTF_GetError());
    }
    // The pass captures this, so Shutdown must remove it; overlayPass_ stays 0 when no pass was
    // added.
    if (RenderSystem* rs = RenderSystem::Get()) overlayPass_ = rs->AddOverlayPass(0, [this] { DrawScreen(); });
}

void UISystem::Shutdown() {
    if (RenderSystem* rs = RenderSystem::Get(); rs && overlayPass_) rs->RemoveOverlayPass(overlayPass_);
    overlayPass_ = 0;
    groups_.clear();
    groupsCurrent_ = false;
    // Fonts are closed before TTF_Quit, since an SDL_ttf font must not be closed once the library
    // has shut down.
    Font::CloseAll();
    if (ttfStarted_) TTF_Quit();
    ttfStarted_ = false;
    if (gUI == this) gUI = nullptr;
}

void UISystem::UpdateCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::enabledCanvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Every root gets its scale, then its rectangle, before any layout runs.
    for (Canvas* c : roots) {
        if (CanvasScaler* s = EnabledOn<CanvasScaler>(c->gameObject())) s->Apply();
        c->UpdateRootRect();
    }
    // With no layout controller around, the rebuild is skipped and the rectangles are only synced.
    bool layout = LayoutRebuilder::AnyControllers();
    for (Canvas* c : roots) {
        RectTransform* rt = c->rectTransform();
        if (!rt) continue;
        if (layout) LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        else SyncTree(rt);
    }
}

void UISystem::PreUpdate() {
    UpdateCanvases();
    if (EventSystem* es = EventSystem::current()) es->Process();
    // Groups built by a raycast up to here are dropped, because Update may change or destroy the
    // objects they point to.
    groups_.clear();
    groupsCurrent_ = false;
}

void UISystem::PostLateUpdate() {
    UpdateCanvases();
    // The drawing groups are made when the frame is drawn (headless, few are).
    groupsCurrent_ = false;
}

void UISystem::EndOfFrame() {
    groups_.clear();
    groupsCurrent_ = false;
}

// Walks one object and its children depth first, adding graphics to the given group in drawing
// order. group, nearest and clip are passed by value, so what a branch changes does not reach its
// siblings.
void UISystem::Visit(GameObject* go, int group, Canvas* nearest, int clip) {
    if (!go->activeInHierarchy()) return;
    if (Canvas* c = EnabledCanvasOn(go); c && c != groups_[static_cast<size_t>(group)].canvas) {
        nearest = c;
        if (c->drawsOnItsOwn()) {
            SortGroup g;
            g.canvas = c;
            g.root = c->rootCanvas();
            const Canvas* root = g.root;
            g.kind = root->renderMode == RenderMode::WorldSpace ? 0 : (root->isScreenOverlay() ? 2 : 1);
            // A canvas set to overlay itself sorts with the overlays whatever its root is, but
            // g.camera still comes from the root.
            if (c->renderMode == RenderMode::ScreenSpaceOverlay) g.kind = 2;
            g.camera = root->eventCamera();
            g.cameraDepth = g.camera ? g.camera->depth : 0;
            g.layer = SortingLayers::GetLayerValueFromID(c->sortingLayer.id < 0 ? 0 : c->sortingLayer.id);
            g.order = c->sortingOrder;
            g.seq = static_cast<int>(groups_.size());
            groups_.push_back(std::move(g));
            group = static_cast<int>(groups_.size()) - 1;
            // Clip indices count within one group's clips, so a new group starts with none; masks
            // above this canvas do not clip it.
            clip = -1;
        }
    }
    // This reference must not be used after the recursion below, because a nested canvas can grow
    // groups_ and move its elements.
    SortGroup& g = groups_[static_cast<size_t>(group)];
    Mask* mask = EnabledOn<Mask>(go);
    // Hiding the mask's graphic leaves out only this object's own graphics; its children are still
    // visited and clipped.
    bool hideOwn = mask && !mask->showMaskGraphic;
    if (!hideOwn)
        for (Component* c : go->components())
            if (Graphic* gr = TypeCast<Graphic>(c); gr && !c->destroyed() && gr->enabled())
                g.items.push_back({gr, nearest, clip});
    // The node is added after the object's own items, so a mask clips its children but not itself.
    // Nodes link to the enclosing mask: A gives clips[0] = {A, -1}, B inside A gives clips[1] =
    // {B, 0}, and an item under B carries clip 1.
    if (RectTransform* rt = TypeCast<RectTransform>(go->transform()); rt && (mask || EnabledOn<RectMask2D>(go))) {
        g.clips.push_back({rt, clip});
        clip = static_cast<int>(g.clips.size()) - 1;
    }
    for (Transform* child : go->transform()->children()) Visit(child->gameObject(), group, nearest, clip);
}

// The returned reference shows groups_ itself, so the next build, PreUpdate or EndOfFrame changes
// its content.
const std::vector<UISystem::SortGroup>& UISystem::BuildGroups() {
    groups_.clear();
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::enabledCanvases())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    for (Canvas* c : roots) {
        // A placeholder group whose canvas is not this one, so that Visit opens the root's group.
        groups_.push_back(SortGroup{});
        int placeholder = static_cast<int>(groups_.size()) - 1;
        Visit(c->gameObject(), placeholder, c, -1);
    }
    // Placeholders are recognised by their null canvas; anything gathered in one goes with it.
    std::erase_if(groups_, [](const SortGroup& g) { return g.canvas == nullptr; });
    std::stable_sort(groups_.begin(), groups_.end(),
                     [](const SortGroup& a, const SortGroup& b) { return GroupKey(a) < GroupKey(b); });
    groupsCurrent_ = true;
    return groups_;
}

// Tests each graphic in turn, cheap flags first, and collects those that pass. Distance is
// reported but does not affect the order, which follows drawing alone.
std::vector<RaycastResult> UISystem::Raycast(Vector2 p) {
    struct Hit {
        RaycastResult r;
        size_t group;
        size_t item;
    };
    std::vector<Hit> hits;
    BuildGroups();
    for (size_t gi = 0; gi < groups_.size(); ++gi) {
        const SortGroup& g = groups_[gi];
        Camera* cam = g.camera;
        // Under an overlay root, world coordinates are already screen coordinates, so no camera is
        // used. An overlay group below another kind of root keeps its camera, as in DrawGroup.
        if (g.kind == 2 && g.root->isScreenOverlay()) cam = nullptr;
        for (size_t ii = 0; ii < g.items.size(); ++ii) {
            const DrawItem& it = g.items[ii];
            Graphic* gr = it.graphic;
            if (!gr->raycastTarget || !gr->isActiveAndEnabled()) continue;
            // The raycaster must sit on the nearest canvas: a nested canvas without one takes no
            // hits, even when its root has one.
            GraphicRaycaster* ray = it.canvas ? EnabledOn<GraphicRaycaster>(it.canvas->gameObject()) : nullptr;
            if (!ray) continue;
            RectTransform* rt = gr->rectTransform();
            if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, p, cam)) continue;
            bool clipped = false;
            // The point has to lie inside every mask up the chain, not just the innermost.
            for (int c = it.clip; c >= 0 && !clipped; c = g.clips[static_cast<size_t>(c)].parent)
                clipped = !RectTransformUtility::RectangleContainsScreenPoint(g.clips[static_cast<size_t>(c)].rect, p, cam);
            if (clipped) continue;
            Vector3 viewDir = cam ? cam->transform()->forward() : Vector3::forward();
            if (ray->ignoreReversedGraphics && Vector3::Dot(rt->forward(), viewDir) < 0) continue;
            float distance = 0;
            if (cam) {
                Vector3 world;
                RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, p, cam, world);
                // Depth along the view direction, not straight-line distance: from a camera at the
                // origin looking along z, the point (3, 0, 4) gives 4, not 5. Negative values lie
                // behind the camera.
                distance = Vector3::Dot(world - cam->transform()->position(), viewDir);
                if (distance < 0) continue;
            }
            if (!gr->IsRaycastLocationValid(p, cam)) continue;
            Hit h;
            h.r.gameObject = gr->gameObject();
            h.r.module = ray;
            h.r.graphic = gr;
            h.r.distance = distance;
            h.r.screenPosition = p;
            h.r.sortingLayer = g.layer;
            h.r.sortingOrder = g.order;
            // The index counts within its group, so depths from different groups cannot be
            // compared.
            h.r.depth = static_cast<int>(ii);
            h.group = gi;
            h.item = ii;
            hits.push_back(std::move(h));
        }
    }
    // Groups are sorted bottom to top and items drawn in order: the last drawn is on top.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // Compared in reverse, group before item: hits (0,5), (1,0) and (1,2) come out as (1,2),
        // (1,0), (0,5).
        return std::tie(a.group, a.item) > std::tie(b.group, b.item);
    });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (Hit& h : hits) out.push_back(std::move(h.r));
    return out;
}

void UISystem::DrawScreen() {
    RenderSystem* rs = RenderSystem::Get();
    if (!rs || !rs->native().renderer) return;
    // Whichever draw comes first after PostLateUpdate builds the groups, and later ones share
    // them.
    if (!groupsCurrent_) BuildGroups();
    RenderContext& ctx = rs->screenContext();
    for (const SortGroup& g : groups_)
        if (g.kind >= 1) DrawGroup(g, ctx, true);
}

// Nested canvases have groups of their own with the same root, so several groups may draw here,
// already in sorted order.
void UISystem::DrawWorldCanvas(Canvas* root, RenderContext& ctx) {
    if (!groupsCurrent_) BuildGroups();
    for (const SortGroup& g : groups_)
        if (g.kind == 0 && g.root == root) DrawGroup(g, ctx, false);
}

void UISystem::DrawGroup(const SortGroup& g, RenderContext& ctx, bool projectToScreen) {
    RenderSystem* rs = RenderSystem::Get();
    const Camera* cam = projectToScreen ? g.camera : nullptr;
    if (projectToScreen && g.root && g.root->isScreenOverlay()) cam = nullptr;
    // Maps a local point to a target pixel. In a world pass the context projects the world point
    // itself; otherwise the camera, if there is one, first turns it into a screen point, and depth
    // is dropped.
    auto toPixel = [&](const Matrix4x4& m, Vector2 local) {
        Vector3 w = m.MultiplyPoint(Vector3(local.x, local.y, 0));
        if (!projectToScreen) return ctx.ToPixel(w);
        if (cam) {
            Vector3 s = cam->WorldToScreenPoint(w);
            return ctx.ToPixel(Vector3(s.x, s.y, 0));
        }
        return ctx.ToPixel(Vector3(w.x, w.y, 0));
    };
    // Intersects the pixel bounds of every mask in the chain. Bounds are taken over all four
    // corners because rotation or a flipped y axis changes which corner is smallest; a rotated
    // mask clips to its bounding box. Edges round outwards: 10.4 to 20.2 gives x = 10 and w = 21 -
    // 10 = 11. Masks that do not overlap give a size clamped to 0.
    auto clipRect = [&](int c, SDL_Rect& out) {
        float x0 = -1e9f, y0 = -1e9f, x1 = 1e9f, y1 = 1e9f;
        for (; c >= 0; c = g.clips[static_cast<size_t>(c)].parent) {
            RectTransform* rt = g.clips[static_cast<size_t>(c)].rect;
            Vector3 corners[4];
            rt->GetLocalCorners(corners);
            const Matrix4x4& m = rt->localToWorldMatrix();
            float a0 = 1e9f, b0 = 1e9f, a1 = -1e9f, b1 = -1e9f;
            for (auto& k : corners) {
                Vector2 px = toPixel(m, Vector2(k.x, k.y));
                a0 = std::min(a0, px.x); a1 = std::max(a1, px.x);
                b0 = std::min(b0, px.y); b1 = std::max(b1, px.y);
            }
            x0 = std::max(x0, a0); y0 = std::max(y0, b0); x1 = std::min(x1, a1); y1 = std::min(y1, b1);
        }
        out.x = static_cast<int>(std::floor(x0));
        out.y = static_cast<int>(std::floor(y0));
        out.w = std::max(0, static_cast<int>(std::ceil(x1)) - out.x);
        out.h = std::max(0, static_cast<int>(std::ceil(y1)) - out.y);
    };

    int currentClip = -1;
    UIMesh mesh;
    std::vector<SDL_Vertex> verts;
    for (const DrawItem& it : g.items) {
        Graphic* gr = it.graphic;
        // A graphic may have been switched off since the groups were built.
        if (!gr->alive() || !gr->isActiveAndEnabled()) continue;
        RectTransform* rt = gr->rectTransform();
        if (!rt) continue;
        const Matrix4x4& m = rt->localToWorldMatrix();
        // Pixels per local unit, measured along the local y axis: two points one unit apart that
        // land 2 pixels apart give 2.
        float pixelScale = Vector2::Distance(toPixel(m, {0, 0}), toPixel(m, {0, 1}));
        mesh.Clear();
        gr->PopulateMesh(mesh, pixelScale);
        if (mesh.vertices.empty() || mesh.indices.empty()) continue;
        // Triangles already queued belong to the old clip, so they are flushed before it changes.
        // Items with the same clip index in a row skip this and can stay in one batch.
        if (it.clip != currentClip) {
            ctx.Flush();
            if (it.clip >= 0) {
                SDL_Rect r;
                clipRect(it.clip, r);
                SDL_RenderSetClipRect(ctx.sdl, &r);
            } else {
                SDL_RenderSetClipRect(ctx.sdl, nullptr);
            }
            currentClip = it.clip;
        }
        Color tint = gr->currentTint();
        verts.clear();
        for (const UIVertex& v : mesh.vertices) {
            SDL_Vertex sv;
            Vector2 px = toPixel(m, v.position);
            sv.position = {px.x, px.y};
            sv.color = RenderContext::ToSdl(v.color * tint);
            sv.tex_coord = {v.uv.x, v.uv.y};
            verts.push_back(sv);
        }
        SDL_Texture* tex = (mesh.texture && rs) ? rs->native().TextureOf(*mesh.texture) : nullptr;
        ctx.DrawTriangles(tex, SDL_BLENDMODE_BLEND, verts.data(), static_cast<int>(verts.size()), mesh.indices.data(),
                          static_cast<int>(mesh.indices.size()));
    }
    // The clip is renderer state and would otherwise cut whatever is drawn next.
    if (currentClip >= 0) {
        ctx.Flush();
        SDL_RenderSetClipRect(ctx.sdl, nullptr);
    }
}

}  // namespace vb
