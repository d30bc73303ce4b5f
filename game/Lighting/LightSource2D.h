// A 2D light: a sprite on the "Lights" layer drawn with an additive light material into the night
// overlay's light texture, with colour, radius (the object's scale) and intensity, optional spin and
// pulses, an optional lifetime with a fade-out, and an option to leave its parent at its first frame
// (so a parent's scale does not distort it). Colour and intensity go through the renderer's property
// block ("_Color", "_Intensity"). Put it on effect and prop templates and in scenes.
//
// The main camera never draws the lights: they show only through the night overlay. A light without
// a light material would draw as a plain sprite into the light texture; it is logged once and left
// undrawn instead.
#pragma once
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/reset_list.h"
#include "engine/render/material.h"

namespace vb {
class Sprite;
class SpriteRenderer;
}  // namespace vb

namespace game {

class LightSource2D : public vb::Behaviour {
    VB_COMPONENT(LightSource2D, vb::Behaviour)
public:
    std::shared_ptr<vb::Sprite> lightSprite;
    vb::Color lightColor = vb::Color::white();
    float radius = 5;                      // 0.1 to 50
    float intensity = 1;                   // 0 to 5
    vb::Vector2 pivot{0.5f, 0.5f};
    float lifetime = 0;                    // seconds of game time; 0 lives for ever
    bool fadeOut = true;
    float rotationSpeed = 0;               // degrees per second
    float radiusPulseSpeed = 0;            // radians per second
    float radiusPulseMagnitude = 0;        // 0 to 1
    float intensityPulseSpeed = 0;         // radians per second
    float intensityPulseMagnitude = 0;     // 0 to 1
    std::shared_ptr<vb::Material> additiveMaterial;
    bool detachFromParent = false;
    VB_FIELDS(lightSprite, lightColor, radius, intensity, pivot, lifetime, fadeOut, rotationSpeed, radiusPulseSpeed,
              radiusPulseMagnitude, intensityPulseSpeed, intensityPulseMagnitude, additiveMaterial, detachFromParent)

    // The intensity sent to the material last ("_Intensity"), for tests and tools.
    float appliedIntensity() const { return _propBlock.GetFloat("_Intensity"); }

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline bool _missingMaterialLogged = false;
    VB_RESETTABLE(_missingMaterialLogged)

    void EnsureComponents();
    void ApplySprite();
    void UpdateLight();

    vb::Ref<vb::SpriteRenderer> _spriteRenderer;
    vb::MaterialPropertyBlock _propBlock;
    bool _hasPropBlock = false;
    std::shared_ptr<vb::Sprite> _runtimeSprite;
    vb::Vector2 _lastPivot;
    std::shared_ptr<vb::Sprite> _lastSprite;
    float _spawnTime = 0;
    float _lifetimeFade = 1;
};

}  // namespace game
