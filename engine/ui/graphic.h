// Graphic: the base of everything an interface element draws (image, text). A graphic belongs to the
// nearest enabled canvas above it, draws in hierarchy order (children over parents) and, with
// raycastTarget, receives pointer events. Image draws a sprite (simple, 9-sliced or filled) or, without
// one, a flat rectangle of its colour; RawImage draws a whole texture. RectMask2D and Mask clip their children to their rectangle.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/texture.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace vb {

class Camera;
class Canvas;

// Geometry of a graphic in its rectangle's local space.
struct UIVertex {
    Vector2 position;
    Vector2 uv;  // texture coordinates, v = 0 at the top of the texture
    Color color;
};
struct UIMesh {
    std::shared_ptr<Texture2D> texture;  // null: flat colour
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
    void Clear() { texture.reset(); vertices.clear(); indices.clear(); }
    // Adds a quad from its lower-left and upper-right corners and texture coordinates.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color c);
};

class Graphic : public Behaviour {
    VB_COMPONENT(Graphic, Behaviour)
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it.
    Canvas* canvas() const;

    // Tint and alpha applied on top of `color` when drawing (used by buttons and toggles), faded over
    // `duration` seconds of unscaled time (so they also run while the game is paused).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    Color currentTint() const;

    // Fills `mesh` in local space. `pixelScale` is how many screen pixels one local unit covers.
    virtual void PopulateMesh(UIMesh& mesh, float pixelScale);
    // Whether a screen point inside the rectangle counts as a hit (after the rectangle test).
    virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/, const Camera* /*cam*/) { return true; }

    void Awake() override;

    VB_FIELDS(color, raycastTarget)

private:
    Color tintFrom_{1, 1, 1, 1}, tintTo_{1, 1, 1, 1};
    float tintStart_ = 0, tintDuration_ = 0;
    float alphaFrom_ = 1, alphaTo_ = 1;
    float alphaStart_ = 0, alphaDuration_ = 0;
};

VB_ENUM(ImageType, Simple, Sliced, Filled)
VB_ENUM(FillMethod, Horizontal, Vertical, Radial360)

class Image : public Graphic, public ILayoutElement {
    VB_COMPONENT(Image, Graphic)
public:
    // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right,
    // 2 top, 3 left.
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    float pixelsPerUnitMultiplier = 1;

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void PopulateMesh(UIMesh& mesh, float pixelScale) override;

    float LayoutPreferredWidth() override;
    float LayoutPreferredHeight() override;

    VB_FIELDS(sprite, type, preserveAspect, fillCenter, fillMethod, fillAmount, fillClockwise, fillOrigin,
              pixelsPerUnitMultiplier)

private:
    float SpritePixelsPerCanvasUnit() const;
};

// Draws a texture over its rectangle (a video picture, a render made in code). uvRect picks the part
// of the texture, in normalized coordinates from the bottom-left corner. Without a texture it draws a
// flat rectangle of its colour, as an Image without sprite.
class RawImage : public Graphic {
    VB_COMPONENT(RawImage, Graphic)
public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    void PopulateMesh(UIMesh& mesh, float pixelScale) override;

    VB_FIELDS(uvRect)
};

// Clips the drawing and the pointer hits of its children to its rectangle.
class RectMask2D : public Behaviour {
    VB_COMPONENT(RectMask2D, Behaviour)
public:
    RectTransform* rectTransform() const;
};

// Clips its children to its rectangle (as a rectangle); its own graphic is drawn when showMaskGraphic.
class Mask : public Behaviour {
    VB_COMPONENT(Mask, Behaviour)
public:
    bool showMaskGraphic = true;
    RectTransform* rectTransform() const;
    VB_FIELDS(showMaskGraphic)
};

}  // namespace vb
