// Canvas: the root of a tree of interface elements, and how that tree reaches the screen.
//  - ScreenSpaceOverlay: drawn after every camera, in screen pixels; a canvas in this mode is drawn as
//    an overlay of its own at its sorting layer and order even when it sits inside another canvas.
//  - ScreenSpaceCamera: placed `planeDistance` in front of `worldCamera` and filling its view; drawn
//    after the cameras, below every overlay canvas. Without a camera it behaves as an overlay.
//  - WorldSpace: a rectangle in the world, drawn by the cameras with the sprites (sorting layer and
//    order like a renderer's); pointer events see it through `worldCamera` or the main camera.
// A nested canvas that is not an overlay draws with its parent's sorting unless overrideSorting is set.
//
// CanvasScaler (on a root canvas) sets the scale factor; GraphicRaycaster makes the graphics of its
// canvas (not of nested canvases, which need their own) receive pointer events.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace vb {

class Camera;
class CanvasWorldRenderer;

VB_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

// A canvas's sorting layer, by id; content gives a layer name or an id.
struct CanvasSortingLayer {
    int id = -1;  // -1: "Default"
    bool operator==(const CanvasSortingLayer&) const = default;
};

class Canvas : public Behaviour {
    VB_COMPONENT(Canvas, Behaviour)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    bool overrideSorting = false;
    int sortingOrder = 0;
    CanvasSortingLayer sortingLayer;
    float referencePixelsPerUnit = 100;

    int sortingLayerID() const { return sortingLayer.id; }
    void set_sortingLayerID(int id) { sortingLayer.id = id; }
    std::string sortingLayerName() const;
    void set_sortingLayerName(std::string_view name);  // unknown names select "Default"

    // Set by the canvas scaler of a root canvas (1 without one).
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float s) { scaleFactor_ = s > 0 ? s : 1; }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas above this one, or null.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas* rootCanvas() const;
    // Whether this canvas draws as a sort group of its own (root, overlay, or override sorting).
    bool drawsOnItsOwn() const;
    // Whether the tree this canvas draws in reaches the screen as an overlay (no camera projection).
    bool isScreenOverlay() const;
    // The camera through which pointer positions reach this canvas; null for overlays.
    Camera* eventCamera() const;
    // The sorting layer rank and order this canvas draws with (its own or inherited).
    int renderSortingLayerValue() const;
    int renderSortingOrder() const;

    // Updates the layout and the rectangles of every canvas now.
    static void ForceUpdateCanvases();
    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& enabledCanvases();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Drives the root rectangle from the screen or camera (root canvases in screen space).
    void UpdateRootRect();

    VB_FIELDS(renderMode, worldCamera, planeDistance, overrideSorting, sortingOrder, sortingLayer,
              referencePixelsPerUnit)

private:
    float scaleFactor_ = 1;
};

VB_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize)
VB_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

class CanvasScaler : public Behaviour {
    VB_COMPONENT(CanvasScaler, Behaviour)
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0: match the width, 1: the height
    float referencePixelsPerUnit = 100;
    float physicalUnitDpi = 96;  // ConstantPhysicalSize: canvas units per inch

    // The scale the canvas gets for a screen of this size.
    float ComputeScale(int screenWidth, int screenHeight, float dpi) const;
    void Apply();

    void OnEnable() override { Apply(); }
    void OnDisable() override;

    VB_FIELDS(uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight,
              referencePixelsPerUnit, physicalUnitDpi)
};

class GraphicRaycaster : public Behaviour {
    VB_COMPONENT(GraphicRaycaster, Behaviour)
public:
    bool ignoreReversedGraphics = true;
    Canvas* canvas() const;
    VB_FIELDS(ignoreReversedGraphics)
};

// Kept on interface elements for content made with it in mind; drawing needs nothing from it.
class CanvasRenderer : public Component {
    VB_COMPONENT(CanvasRenderer, Component)
public:
    bool cull = false;
};

// Draws a world-space canvas inside the camera passes. Added by the canvas itself.
class CanvasWorldRenderer : public Renderer {
    VB_COMPONENT(CanvasWorldRenderer, Renderer)
public:
    Bounds bounds() const override;
    void Draw(RenderContext& ctx) override;
};

}  // namespace vb
