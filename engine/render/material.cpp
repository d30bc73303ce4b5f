/*
 * Resolves shader names to a fixed set of shared Shader objects and keeps the properties of the
 * materials built on them. A material holds "_Color" and "_MainTex" in public fields and its other
 * colours and floats in a property block, so the named accessors route by name. The asset loaders
 * at the end use the same lookups, so a built-in material is one shared object and a change to it
 * shows for every holder.
 */
#include "engine/render/material.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/render/texture.h"

namespace vb {

Shader::Shader(std::string n, BlendKind blend, bool lightIntensity) : blend_(blend), intensity_(lightIntensity) {
    // Set in the body because name belongs to the base class and can't stand in this initialiser
    // list.
    name = std::move(n);
}

std::shared_ptr<Shader> Shader::Find(std::string_view n) {
    static const std::vector<std::shared_ptr<Shader>> builtIn = {
        std::make_shared<Shader>("Sprites/Default", BlendKind::Alpha, false),
        std::make_shared<Shader>("Sprites/Additive", BlendKind::Additive, false),
        std::make_shared<Shader>("Custom/AdditiveLight", BlendKind::Additive, true),
        std::make_shared<Shader>("Custom/DarknessOverlay", BlendKind::Multiply, false),
    };
    for (const auto& s : builtIn)
        if (s->name == n) return s;
    return nullptr;
}

Color MaterialPropertyBlock::GetColor(std::string_view n) const {
    // The maps compare with std::less<>, so the view is looked up without building a std::string.
    auto it = colors_.find(n);
    return it == colors_.end() ? Color::clear() : it->second;
}
float MaterialPropertyBlock::GetFloat(std::string_view n) const {
    auto it = floats_.find(n);
    return it == floats_.end() ? 0.0f : it->second;
}

Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {
    if (shader) name = shader->name;
}

void Material::SetColor(std::string_view n, Color c) {
    // "_Color" never reaches props_, which is why HasProperty has to name it separately.
    if (n == "_Color") color = c;
    else props_.SetColor(n, c);
}
Color Material::GetColor(std::string_view n) const { return n == "_Color" ? color : props_.GetColor(n); }
void Material::SetFloat(std::string_view n, float v) { props_.SetFloat(n, v); }
float Material::GetFloat(std::string_view n) const {
    // Unset intensity reads as 1, where the block alone would give 0. HasFloat tests presence, so
    // an explicit 0 is kept.
    if (n == "_Intensity" && !props_.HasFloat(n)) return 1.0f;
    return props_.GetFloat(n);
}
void Material::SetTexture(std::string_view n, std::shared_ptr<Texture> t) {
    if (n == "_MainTex") mainTexture = std::move(t);
}
std::shared_ptr<Texture> Material::GetTexture(std::string_view n) const {
    return n == "_MainTex" ? mainTexture : nullptr;
}
bool Material::HasProperty(std::string_view n) const {
    return n == "_Color" || n == "_MainTex" || n == "_Intensity" || props_.HasColor(n) || props_.HasFloat(n);
}
BlendKind Material::blend() const { return shader ? shader->blend() : BlendKind::Alpha; }

std::shared_ptr<Material> Material::defaultSprite() {
    static std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>(Shader::Find("Sprites/Default"));
        mat->name = "Sprites-Default";
        return mat;
    }();
    return m;
}

namespace {
// Built-in materials by asset name; each name gives one shared material.
std::shared_ptr<Asset> LoadMaterial(const std::string& n) {
    static std::vector<std::shared_ptr<Material>> made;
    for (const auto& m : made)
        if (m->name == n) return m;
    const char* shader = nullptr;
    // Returned before the cache is filled, since defaultSprite() keeps its own single instance.
    if (n == "Sprites-Default") return Material::defaultSprite();
    if (n == "Sprites-Additive") shader = "Sprites/Additive";
    else if (n == "AdditiveLight") shader = "Custom/AdditiveLight";
    else if (n == "DarknessOverlay") shader = "Custom/DarknessOverlay";
    if (!shader) return nullptr;
    auto m = std::make_shared<Material>(Shader::Find(shader));
    // The constructor set the shader's name, such as "Custom/AdditiveLight". The search above
    // compares asset names, so without this line each load would make another material.
    m->name = n;
    made.push_back(m);
    return m;
}
std::shared_ptr<Asset> LoadShader(const std::string& n) { return Shader::Find(n); }
}  // namespace

VB_ASSET_LOADER(Material, LoadMaterial);
VB_ASSET_LOADER(Shader, LoadShader);

}  // namespace vb
