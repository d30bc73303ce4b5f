// The interface module of the frame loop.
//  - PreUpdate (before Update): rectangles and layout of every canvas, then the event system's
//    pointer processing, so Update sees this frame's hover and clicks.
//  - PostLateUpdate (after LateUpdate): rectangles and layout again, for drawing (the drawing groups
//    are gathered when the frame is drawn).
//  - An overlay pass of the render system draws the screen-space canvases: camera canvases first
//    (by camera depth, sorting layer, order), then overlay canvases (by sorting layer, order).
//    World-space canvases draw inside the camera passes through their CanvasWorldRenderer.
#pragma once
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/event_system.h"

namespace vb {

class Canvas;
class Camera;
class Graphic;
class RectTransform;
class RenderContext;

class UISystem : public EngineSystem {
public:
    static UISystem* Get();

    void Init() override;
    void Shutdown() override;
    void PreUpdate() override;
    void PostLateUpdate() override;
    void EndOfFrame() override;

    // Root rectangles, scalers and layout of every canvas.
    void UpdateCanvases();
    // Every element under a screen point that takes pointer events, topmost first.
    std::vector<RaycastResult> Raycast(Vector2 screenPoint);

    void DrawScreen();
    void DrawWorldCanvas(Canvas* root, RenderContext& ctx);

    // A group of graphics drawn together with one sorting (a canvas that draws on its own).
    struct ClipNode {
        RectTransform* rect;
        int parent;
    };
    struct DrawItem {
        Graphic* graphic;
        Canvas* canvas;  // the nearest canvas (its raycaster decides pointer hits)
        int clip;        // index into clips, -1 for none
    };
    struct SortGroup {
        Canvas* canvas = nullptr;
        Canvas* root = nullptr;
        int kind = 0;               // 0 world, 1 screen camera, 2 overlay
        Camera* camera = nullptr;   // projection from world to screen; null: world is the screen
        float cameraDepth = 0;
        int layer = 0, order = 0, seq = 0;
        std::vector<DrawItem> items;
        std::vector<ClipNode> clips;
    };
    // Rebuilds the drawing groups from the current hierarchy, sorted bottom to top.
    const std::vector<SortGroup>& BuildGroups();

private:
    void Visit(GameObject* go, int group, Canvas* nearest, int clip);
    void DrawGroup(const SortGroup& g, RenderContext& ctx, bool projectToScreen);
    std::vector<SortGroup> groups_;
    bool groupsCurrent_ = false;  // groups_ shows the hierarchy since the last frame point
    int overlayPass_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace vb
