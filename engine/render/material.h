// Shaders, materials and per-renderer property blocks.
//
// Our renderer is SDL's 2D renderer, so a "shader" is a fixed way of combining a texture, a colour
// and the target: each built-in shader names a blend and how "_Color" and "_Intensity" are used.
//   "Sprites/Default"        alpha blend; colour = renderer colour x material colour x "_Color"
//   "Sprites/Additive"       additive; the same colour
//   "Custom/AdditiveLight"   additive; adds "_Color" x "_Intensity" x texture alpha (intensity may exceed 1)
//   "Custom/DarknessOverlay" multiply; the target keeps the share of its brightness given by the texel
// Shader::Find("name") looks one up; unknown names give null. A material with no shader draws as
// "Sprites/Default".
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/resources.h"

namespace vb {

class Texture;

enum class BlendKind { Alpha, Additive, Multiply };

class Shader : public Asset {
public:
    Shader(std::string name, BlendKind blend, bool lightIntensity);
    BlendKind blend() const { return blend_; }
    // True for the light shader: "_Intensity" scales the colour and the colour ignores the texture's rgb.
    bool usesIntensity() const { return intensity_; }
    static std::shared_ptr<Shader> Find(std::string_view name);

private:
    BlendKind blend_;
    bool intensity_;
};

// Named colours and floats shared by a material or set per renderer.
class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, Color c) { colors_[std::string(name)] = c; }
    void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
    Color GetColor(std::string_view name) const;   // clear when unset
    float GetFloat(std::string_view name) const;   // 0 when unset
    bool HasColor(std::string_view name) const { return colors_.count(std::string(name)) != 0; }
    bool HasFloat(std::string_view name) const { return floats_.count(std::string(name)) != 0; }
    void Clear() { colors_.clear(); floats_.clear(); }
    bool isEmpty() const { return colors_.empty() && floats_.empty(); }

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

// Materials are assets: built-in ones by name ("Sprites-Default", "Sprites-Additive", "AdditiveLight",
// "DarknessOverlay") or made in code from a shader.
class Material : public Asset {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    Material(const Material& other) = default;

    std::shared_ptr<Shader> shader;
    std::shared_ptr<Texture> mainTexture;  // also "_MainTex"
    Color color = Color::white();          // also "_Color"

    void SetColor(std::string_view name, Color c);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    BlendKind blend() const;
    bool usesIntensity() const { return shader && shader->usesIntensity(); }

    static std::shared_ptr<Material> defaultSprite();  // "Sprites-Default", shared

private:
    MaterialPropertyBlock props_;
};

}  // namespace vb
