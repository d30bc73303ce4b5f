/*
 * Keeps a marker above a followed object, either as a world sprite or as an element of a canvas.
 * SetFollowedObject picks the transform to track through ResolveTarget and shows the marker;
 * LateUpdate then repositions it each frame and hides it once the object is gone. The marker is
 * hidden through its renderer and graphic, so its own object stays active and LateUpdate keeps
 * running.
 */
#include "game/world/Arrow.h"

#include "engine/core/registration.h"
#include "engine/physics/rigidbody2d.h"
#include "game/Battle/BattleUnit.h"

namespace game {
using namespace vb;

VB_REGISTER(Arrow);

void Arrow::Awake() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    rectTransform = dynamic_cast<RectTransform*>(transform());
    uiGraphic = GetComponent<Graphic>();
    if (Transform* p = transform()->parent()) rootCanvas = p->gameObject()->GetComponentInParent<Canvas>(true);
    mainCamera = Camera::main();
    SetVisible(false);
}

void Arrow::OnEnable() {
    if (!mainCamera) mainCamera = Camera::main();
}

void Arrow::SetVisible(bool visible) {
    if (SpriteRenderer* r = spriteRenderer.get()) r->set_enabled(visible);
    if (Graphic* g = uiGraphic.get()) g->set_enabled(visible);
}

void Arrow::SetFollowedObject(GameObject* obj) {
    followedObject = obj;
    // Runs before the null test so that clearing the followed object also drops the old target.
    ResolveTarget();
    if (!obj) {
        SetVisible(false);
        return;
    }
    if (!mainCamera) mainCamera = Camera::main();
    SetVisible(true);
    UpdatePosition();
}

void Arrow::ResolveTarget() {
    targetTransform = nullptr;
    GameObject* f = followedObject.get();
    if (!f) return;
    // A unit counts where its body is, not where its root stands.
    if (auto* unit = f->GetComponent<BattleUnit>(); unit && unit->physicalPoint) {
        targetTransform = unit->physicalPoint.get();
        return;
    }
    // A body on the object itself wins over one on a child; with neither, the object's own
    // transform is used.
    if (f->GetComponent<Rigidbody2D>()) {
        targetTransform = f->transform();
        return;
    }
    for (Rigidbody2D* b : f->GetComponentsInChildren<Rigidbody2D>(false)) {
        if (b->gameObject() == f) continue;
        targetTransform = b->transform();
        return;
    }
    targetTransform = f->transform();
}

void Arrow::LateUpdate() {
    GameObject* f = followedObject.get();
    if (!f) {
        SetVisible(false);
        targetTransform = nullptr;
        return;
    }
    if (!f->activeInHierarchy()) {
        // Deactivation ends the following for good: the arrow does not return when the object is
        // activated again, until SetFollowedObject is called.
        SetFollowedObject(nullptr);
        return;
    }
    SetVisible(true);
    if (!targetTransform) ResolveTarget();
    UpdatePosition();
}

void Arrow::UpdatePosition() {
    if (!followedObject) return;
    if (!mainCamera) mainCamera = Camera::main();
    if (!targetTransform) ResolveTarget();
    Transform* target = targetTransform.get();
    if (!target) return;
    Vector3 q = target->position();
    Camera* cam = mainCamera.get();
    Vector3 up{0, 1, 0};
    if (offsetAlongCameraUp && cam) {
        Vector3 cu = cam->transform()->up();
        // Only the part of the camera's up in the XY plane counts, stretched back to length 1: (0,
        // 0.6, 0.8) becomes (0, 1, 0). If almost nothing is left, world up stays in use.
        cu.z = 0;
        if (cu.sqrMagnitude() >= 1e-10f) {
            float len = cu.magnitude();
            up = len > 1e-5f ? cu / len : cu;
        }
    }
    q = q + up * offset;
    RectTransform* rt = rectTransform.get();
    Canvas* canvas = rootCanvas.get();
    if (rt && canvas) {
        if (cam) q = cam->WorldToScreenPoint(q);
        // `offset` was added in world units before the projection; this one is in pixels, so zoom
        // does not change it.
        q.y += screenOffsetPixels;
        if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
            // An overlay canvas is laid out in screen pixels, so the screen point serves directly;
            // other modes need the conversion below.
            rt->set_position(q);
            return;
        }
        auto* canvasRect = dynamic_cast<RectTransform*>(canvas->transform());
        Vector2 local;
        if (canvasRect && RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, {q.x, q.y}, cam, local))
            rt->set_localPosition({local.x, local.y, 0});
        return;
    }
    transform()->set_position(q);
}

}  // namespace game
