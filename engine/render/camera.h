// Camera: an orthographic view of the world. Cameras draw in ascending depth into the screen or into
// their target texture; each draws the renderers whose object layer is in its culling mask and whose
// distance along the view lies between the near and far planes.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace vb {

class RenderTexture;

VB_ENUM(CameraClearFlags, SolidColor, Nothing)

class Camera : public Behaviour {
    VB_COMPONENT(Camera, Behaviour)
public:
    Camera();
    ~Camera() override;

    // The first enabled camera, on an active object, whose object is tagged "MainCamera".
    static Camera* main();
    // Enabled cameras on active objects, by ascending depth (creation order among equals).
    static std::vector<Camera*> allCameras();

    bool orthographic = true;                    // the only projection this engine draws
    float orthographicSize = 5;                  // half the visible height in world units
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    int cullingMask = -1;                        // layers drawn
    float depth = 0;                             // cameras draw in ascending depth
    float nearClipPlane = 0.3f, farClipPlane = 1000;
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Screen pixels have their origin at the bottom-left corner. The world point keeps the camera's
    // z plus screen.z (the distance in front of the camera); WorldToScreenPoint gives that distance as z.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // Viewport coordinates: (0, 0) bottom-left, (1, 1) top-right.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;

    // Every camera that exists (templates included); the render system filters.
    static const std::vector<Camera*>& all();
    uint64_t creationIndex() const { return creation_; }

    VB_FIELDS(orthographic, orthographicSize, backgroundColor, clearFlags, cullingMask, depth, nearClipPlane,
              farClipPlane)

private:
    size_t registryIndex_ = 0;
    uint64_t creation_ = 0;
};

}  // namespace vb
