/*
 * Wraps the steps of making an interface object in single calls, shared by the full-screen ad and
 * the banner. A view makes one overlay root, hangs children under it, then puts an image or a
 * label on each; the returned pointers let it adjust them further.
 */
#include "sdk/ads/HouseAdWidgets.h"

#include "engine/core/localization.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace sdk::house {
using namespace vb;

GameObject* MakeOverlayRoot(const std::string& name, int order, bool scaleWithScreen) {
    GameObject* root = GameObject::Create(name);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = order;  // above the game's overlay panels, which stay below 30000
    auto* scaler = root->AddComponent<CanvasScaler>();
    if (scaleWithScreen) {
        scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280, 720};
        // Width and height weigh equally; a 1920 x 1080 screen is 1.5 times the reference on both.
        scaler->matchWidthOrHeight = 0.5f;
    }
    // Works from the fields above, so it comes after them.
    scaler->Apply();
    root->AddComponent<GraphicRaycaster>();
    DontDestroyOnLoad(root);
    return root;
}

GameObject* MakeChild(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                      Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name);
    auto* rt = g->AddComponent<RectTransform>();
    // Parented first, because the anchors below are fractions of the parent's rectangle.
    g->transform()->SetParent(parent->transform(), false);
    rt = dynamic_cast<RectTransform*>(g->transform());
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->anchoredPosition = position;
    // Added to the span between the anchors: zero with anchors {0, 0} and {1, 1} fills the parent,
    // while equal anchors make it the full size.
    rt->sizeDelta = size;
    return g;
}

Image* AddImage(GameObject* g, Color color, std::string_view sprite) {
    auto* img = g->AddComponent<Image>();
    img->color = color;
    // Without a sprite the image is a plain rectangle of `color`; with one, `color` tints it.
    if (!sprite.empty()) {
        img->sprite = Resources::Load<Sprite>(sprite);
        img->preserveAspect = true;
    }
    return img;
}

Text* AddLabel(GameObject* g, const std::string& text, int size, Color color, TextAnchor alignment, bool bold) {
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = alignment;
    t->raycastTarget = false;
    if (bold) t->fontStyle = FontStyle::Bold;
    return t;
}

std::string Localized(std::string_view term, std::string_view fallback) {
    // Text given without a term is used as it is, with no lookup.
    if (term.empty()) return std::string(fallback);
    std::string t = Localization::Translate(term);
    return t.empty() ? std::string(fallback) : t;
}

}  // namespace sdk::house
