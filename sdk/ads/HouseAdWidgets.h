// Small builders for the house ads' interface, made in code as an ad SDK draws its own screens.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace sdk::house {

// A root object with an overlay canvas at `order` (above the game's panels), with a raycaster so its
// buttons take taps. `scaleWithScreen`: a canvas
// of 1280 x 720 reference units; otherwise one unit is one pixel. The object survives scene loads.
vb::GameObject* MakeOverlayRoot(const std::string& name, int order, bool scaleWithScreen);
// A child with a rectangle anchored from `anchorMin` to `anchorMax`, at `position` with `size`.
vb::GameObject* MakeChild(vb::GameObject* parent, const std::string& name, vb::Vector2 anchorMin,
                          vb::Vector2 anchorMax, vb::Vector2 position, vb::Vector2 size);
vb::Image* AddImage(vb::GameObject* g, vb::Color color, std::string_view sprite = {});
vb::Text* AddLabel(vb::GameObject* g, const std::string& text, int size, vb::Color color,
                   vb::TextAnchor alignment = vb::TextAnchor::MiddleCenter, bool bold = false);
// The translation of `term`, or `fallback` when the term has none.
std::string Localized(std::string_view term, std::string_view fallback);

}  // namespace sdk::house
