// The selection pointer: a marker that hovers a fixed distance above the object the inspector selected
// or the player just placed, so that the player sees which object the panel acts on. It follows a
// unit's body point rather than the unit's root, measures "above" along the camera's up direction, and
// works both as a sprite in the world and as an element of an interface canvas.
#pragma once
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

class Arrow : public vb::Behaviour {
    VB_COMPONENT(Arrow, vb::Behaviour)
public:
    vb::Ref<vb::GameObject> followedObject;  // none hides the pointer
    float offset = 1.5f;                     // world units above the followed point
    bool offsetAlongCameraUp = true;         // "above" is the camera's up, not the world's
    float screenOffsetPixels = 0;            // extra upward shift on an interface canvas
    VB_FIELDS(followedObject, offset, offsetAlongCameraUp, screenOffsetPixels)

    // Looked up at creation.
    vb::Ref<vb::SpriteRenderer> spriteRenderer;
    vb::Ref<vb::RectTransform> rectTransform;
    vb::Ref<vb::Canvas> rootCanvas;
    vb::Ref<vb::Camera> mainCamera;
    vb::Ref<vb::Graphic> uiGraphic;
    // The transform whose position is followed, resolved from followedObject.
    vb::Ref<vb::Transform> targetTransform;

    // Follows `obj`, or nothing (hidden) for none; the position is updated at once.
    void SetFollowedObject(vb::GameObject* obj);
    VB_METHODS(SetFollowedObject)

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void SetVisible(bool visible);
    void ResolveTarget();
    void UpdatePosition();
};

}  // namespace game
