// Sprites from SVG files: content/sprites/<name>.svg (or the first file of that name below
// content/sprites/), drawn once at load time by SDL_image's SVG reader and packed into the shared atlas.
// What the engine needs beyond the drawing (pixels per unit, pivot, 9-slice border, filtering) is read
// from attributes in the namespace kNamespace on the root <svg> element. The format is in docs/render.md.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture.h"

namespace vb {

namespace SvgSprite {

inline constexpr const char* kNamespace = "urn:vorblen:sprite";
// Largest side of a sprite's picture, in pixels.
inline constexpr int kMaxSide = 8192;

// What the root element says about the sprite.
struct Settings {
    int width = 0, height = 0;  // the picture's size in pixels: the document's size, rounded up
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};      // fractions of the size, from the bottom-left corner
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top in pixels
    FilterMode filter = FilterMode::Bilinear;
};

// Reads the root element of an SVG document. Throws ContentError starting with "<file>: ".
Settings ReadSettings(std::string_view svg, const std::string& file);
// Draws the document at the settings' size (RGBA, straight alpha). Throws ContentError.
std::shared_ptr<Texture2D> Rasterize(std::string_view svg, const Settings& settings, const std::string& file);
// Reads, draws and packs into the shared atlas. Throws ContentError.
std::shared_ptr<Sprite> FromText(std::string_view svg, const std::string& name, const std::string& file);
// The file of the sprite named `name` ("" when there is none).
std::string FindFile(const std::string& name);
// The sprite named `name` from the content folder. Throws ContentError naming the file.
std::shared_ptr<Sprite> Load(const std::string& name);

}  // namespace SvgSprite

}  // namespace vb
