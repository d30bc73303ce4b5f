/*
 * Places root canvases on the screen or in front of a camera, works out which canvas decides
 * sorting and events, and computes the scale for different screens. Nested canvases look up
 * through their enabled ancestors and mostly follow the root. CanvasScaler::Apply stores a factor
 * that Canvas::UpdateRootRect turns into size and scale, so it has to run first to count in the
 * same pass. World space canvases keep their own rect and are drawn through a CanvasWorldRenderer,
 * which passes the work to UISystem.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/project.h"
#include "engine/core/registration.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace vb {

// Lets content give a sorting layer by name or by number; it is written back by name.
template <>
struct FieldTraits<CanvasSortingLayer> : detail::CopyByValue<CanvasSortingLayer> {
    static constexpr const char* kName = "sorting layer";
    static constexpr FieldKind kKind = FieldKind::Other;
    static void Read(CanvasSortingLayer& v, const Json& j, LoadContext& c) {
        if (j.is_string()) {
            int id = SortingLayers::NameToID(j.get<std::string>());
            if (id < 0) c.Fail("unknown sorting layer '" + j.get<std::string>() + "'");
            v.id = id;
            return;
        }
        v.id = static_cast<int>(detail::ReadInt(j, c));
    }
    static Json Write(const CanvasSortingLayer& v) { return SortingLayers::IDToName(v.id); }
};

VB_REGISTER(Canvas);
VB_REGISTER(CanvasScaler);
VB_REGISTER(GraphicRaycaster);
VB_REGISTER(CanvasRenderer);
VB_REGISTER(CanvasWorldRenderer);

namespace {
// Holds plain pointers without owning them. OnEnable adds a canvas and OnDisable takes it out, so
// one must be disabled before it is destroyed.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}
}  // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Registry(); }

// A negative id means that no layer has been set yet and is read as id 0.
std::string Canvas::sortingLayerName() const { return SortingLayers::IDToName(sortingLayer.id < 0 ? 0 : sortingLayer.id); }

void Canvas::set_sortingLayerName(std::string_view name) {
    int id = SortingLayers::NameToID(name);
    sortingLayer.id = id < 0 ? SortingLayers::NameToID("Default") : id;
}

RectTransform* Canvas::rectTransform() const { return TypeCast<RectTransform>(transform()); }

Canvas* Canvas::parentCanvas() const {
    // Starts above this object and skips disabled canvases, so disabling one makes those below it
    // answer to the next enabled canvas further up.
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return c;
    }
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* c = this;
    while (Canvas* p = c->parentCanvas()) c = p;
    return const_cast<Canvas*>(c);
}

bool Canvas::drawsOnItsOwn() const {
    return isRootCanvas() || overrideSorting || renderMode == RenderMode::ScreenSpaceOverlay;
}

bool Canvas::isScreenOverlay() const {
    // A canvas in overlay mode decides for itself; otherwise a nested one asks its root. A root in
    // camera mode with no camera set also counts as overlay, matching the screen branch of
    // UpdateRootRect.
    if (renderMode == RenderMode::ScreenSpaceOverlay) return true;
    const Canvas* root = rootCanvas();
    if (root != this) return root->isScreenOverlay();
    return renderMode == RenderMode::ScreenSpaceCamera && !worldCamera;
}

Camera* Canvas::eventCamera() const {
    // The root's mode and camera decide, even for a nested canvas with settings of its own. Null
    // stands for plain screen coordinates, but in world space the main camera fills in for a
    // missing one.
    const Canvas* root = rootCanvas();
    switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->worldCamera.get();
    case RenderMode::WorldSpace: return root->worldCamera ? root->worldCamera.get() : Camera::main();
    }
    return nullptr;
}

int Canvas::renderSortingLayerValue() const {
    // The nearest canvas that draws on its own supplies the value. A nested canvas with order 5,
    // neither overriding sorting nor in overlay mode, gets 2 from a root with order 2.
    for (const Canvas* c = this; c; c = c->parentCanvas())
        if (c->drawsOnItsOwn()) return SortingLayers::GetLayerValueFromID(c->sortingLayer.id < 0 ? 0 : c->sortingLayer.id);
    return 0;
}

int Canvas::renderSortingOrder() const {
    for (const Canvas* c = this; c; c = c->parentCanvas())
        if (c->drawsOnItsOwn()) return c->sortingOrder;
    return 0;
}

void Canvas::ForceUpdateCanvases() {
    if (UISystem* ui = UISystem::Get()) ui->UpdateCanvases();
}

void Canvas::Awake() {
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
    // The max keeps the id valid if no layer is called "Default".
    if (sortingLayer.id < 0) sortingLayer.id = std::max(0, SortingLayers::NameToID("Default"));
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    if (renderMode == RenderMode::WorldSpace && !GetComponent<CanvasWorldRenderer>())
        gameObject()->AddComponent<CanvasWorldRenderer>();
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

void Canvas::UpdateRootRect() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    if (renderMode == RenderMode::WorldSpace) {
        auto* r = GetComponent<CanvasWorldRenderer>();
        // OnEnable adds this only for the mode set at that time, so a canvas switched to world
        // space later gets it here.
        if (!r) r = gameObject()->AddComponent<CanvasWorldRenderer>();
        // The camera passes sort it among the sprites by the canvas's layer and order.
        r->set_sortingLayerID(sortingLayer.id);
        r->sortingOrder = sortingOrder;
        return;
    }
    float s = scaleFactor_;
    Vector3 worldPos;
    Quaternion worldRot;
    Vector2 size;
    float worldScale;
    Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.get() : nullptr;
    if (cam) {
        Transform* ct = cam->transform();
        // Clamped so that the canvas stays between the camera's clipping planes.
        float dist = Mathf::Clamp(planeDistance, cam->nearClipPlane, cam->farClipPlane);
        worldPos = ct->position() + ct->forward() * dist;
        worldRot = ct->rotation();
        int ph = std::max(1, cam->pixelHeight());
        // orthographicSize is half the visible height: 5 over 1000 pixels gives 0.01 world units
        // per pixel.
        float worldPerPixel = 2.0f * cam->orthographicSize / ph;
        worldScale = s * worldPerPixel;
        size = {cam->pixelWidth() / s, cam->pixelHeight() / s};
    } else {
        worldPos = {Screen::width() * 0.5f, Screen::height() * 0.5f, 0};
        worldRot = Quaternion::identity();
        worldScale = s;
        // Dividing the size by the factor and scaling by it cancel out, so the canvas still fills
        // the screen: 1920 x 1080 at factor 2 is a canvas of 960 x 540 drawn twice as large.
        size = {Screen::width() / s, Screen::height() / s};
    }
    Transform* parent = rt->parent();
    // The target is known in world terms but the transform stores local values, so the parent's
    // transform is taken out. World scale 2 under a parent scaled by 0.5 needs local scale 4; a
    // parent scale of 0 is treated as 1 to avoid dividing by zero.
    Vector3 localPos = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
    Quaternion localRot = parent ? parent->rotation().inverse() * worldRot : worldRot;
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    Vector3 localScale{worldScale / (ps.x != 0 ? ps.x : 1), worldScale / (ps.y != 0 ? ps.y : 1),
                       worldScale / (ps.z != 0 ? ps.z : 1)};

    rt->anchorMin = rt->anchorMax = Vector2(0, 0);
    rt->pivot = Vector2(0.5f, 0.5f);
    rt->sizeDelta = size;
    rt->anchoredPosition = Vector2(localPos.x, localPos.y);
    // Read after anchoredPosition is set, so that x and y are kept and only z is replaced.
    Vector3 lp = rt->localPosition();
    if (lp.z != localPos.z) rt->set_localPosition({lp.x, lp.y, localPos.z});
    if (!(rt->localRotation() == localRot)) rt->set_localRotation(localRot);
    if (!(rt->localScale() == localScale)) rt->set_localScale(localScale);
    rt->Sync();
}

// ---- CanvasScaler ----

float CanvasScaler::ComputeScale(int w, int h, float dpi) const {
    switch (uiScaleMode) {
    // Unusable settings give 1 in each mode, since UpdateRootRect divides by the factor.
    case ScaleMode::ConstantPixelSize: return scaleFactor > 0 ? scaleFactor : 1;
    case ScaleMode::ConstantPhysicalSize: return (dpi > 0 && physicalUnitDpi > 0) ? dpi / physicalUnitDpi : 1;
    case ScaleMode::ScaleWithScreenSize: {
        if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
        float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending logarithms treats doubling and halving as equal and opposite. For 800 x 600
            // on a 1600 x 300 screen the ratios are 2 and 0.5; halfway gives 1, where a plain
            // average would give 1.25.
            float logW = std::log2(sx), logH = std::log2(sy);
            return std::pow(2.0f, Mathf::Lerp(logW, logH, matchWidthOrHeight));
        }
        // The smaller ratio keeps the canvas at least as large as the reference, the larger one at
        // most as large. For 800 x 600 on 1600 x 900 that is 1.5, a canvas about 1067 x 600,
        // against 2 and 800 x 450.
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        }
        return 1;
    }
    }
    return 1;
}

void CanvasScaler::Apply() {
    Canvas* c = GetComponent<Canvas>();
    if (!c || !c->isRootCanvas()) return;
    c->referencePixelsPerUnit = referencePixelsPerUnit;
    // World space canvases take the reference pixels but no screen scale.
    if (c->renderMode == RenderMode::WorldSpace) return;
    c->set_scaleFactor(ComputeScale(Screen::width(), Screen::height(), Screen::dpi()));
}

void CanvasScaler::OnDisable() {
    // Keeps the last computed factor from staying on after the scaler is switched off.
    if (Canvas* c = GetComponent<Canvas>()) c->set_scaleFactor(1);
}

// ---- GraphicRaycaster ----

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

// ---- CanvasWorldRenderer ----

Bounds CanvasWorldRenderer::bounds() const {
    auto* rt = TypeCast<RectTransform>(transform());
    if (!rt) return Bounds(transform()->position(), {});
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // Starts from a corner rather than from an empty box, which would pull the world origin into
    // the bounds. All four corners are needed because the canvas may be rotated.
    Bounds b(c[0], {});
    for (int i = 1; i < 4; ++i) b.Encapsulate(c[i]);
    return b;
}

void CanvasWorldRenderer::Draw(RenderContext& ctx) {
    Canvas* canvas = GetComponent<Canvas>();
    // This component is not removed when the canvas changes mode, so the mode has to be tested at
    // each draw.
    if (!canvas || !canvas->isActiveAndEnabled() || canvas->renderMode != RenderMode::WorldSpace ||
        !canvas->isRootCanvas())
        return;
    if (UISystem* ui = UISystem::Get()) ui->DrawWorldCanvas(canvas, ctx);
}

}  // namespace vb
