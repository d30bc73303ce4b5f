/*
 * OnEnable prepares the renderer and builds a sprite of the light's own; Update rebuilds that
 * sprite when its source or pivot changes, ages the light and sends its look to the renderer. Spin
 * and pulses are computed from the game clock and the base fields, which stay unchanged, so no
 * error builds up from frame to frame.
 */
#include "game/Lighting/LightSource2D.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "game/ProjectNames.h"

namespace game {
using namespace vb;

VB_REGISTER(LightSource2D);

void LightSource2D::OnEnable() {
    // The lifetime counts from the latest enabling, not from the object's creation.
    _spawnTime = Time::time();
    EnsureComponents();
    ApplySprite();
    UpdateLight();
}

void LightSource2D::EnsureComponents() {
    gameObject()->set_layer(Layer::Lights.number());
    SpriteRenderer* sr = GetComponent<SpriteRenderer>();
    if (!sr) sr = gameObject()->AddComponent<SpriteRenderer>();
    _spriteRenderer = sr;
    _propBlock = MaterialPropertyBlock();
    _hasPropBlock = true;
    if (additiveMaterial) sr->sharedMaterial = additiveMaterial;
    // Without a light material the sprite would cover the light texture as a plain picture.
    const std::shared_ptr<Material>& m = sr->sharedMaterial;
    if (!m || !m->shader) {
        if (!_missingMaterialLogged) {
            _missingMaterialLogged = true;
            Debug::LogError("LightSource2D: the light '" + gameObject()->GetPath() +
                            "' has no light material; lights without one are not drawn.");
        }
        sr->set_enabled(false);
    }
}

void LightSource2D::Start() {
    if (detachFromParent && transform()->parent()) {
        // Keeps the world position while leaving the parent; the rotation is then cleared, and
        // UpdateLight sets the scale.
        transform()->SetParent(nullptr, true);
        transform()->set_rotation(Quaternion::identity());
    }
}

void LightSource2D::ApplySprite() {
    SpriteRenderer* sr = _spriteRenderer.get();
    if (!lightSprite || !sr) return;
    _lastSprite = lightSprite;
    _lastPivot = pivot;
    // A new sprite over the same texture and rectangle, because the light needs its own pivot and
    // the shared source must not change.
    _runtimeSprite = Sprite::Create(lightSprite->texture, lightSprite->rect, pivot, lightSprite->pixelsPerUnit);
    sr->sprite = _runtimeSprite;
}

void LightSource2D::Update() {
    // The limit is on the squared distance, so a pivot move of 0.00001 or more rebuilds the sprite
    // and rounding noise does not.
    if ((pivot - _lastPivot).sqrMagnitude() >= 1e-10f || lightSprite != _lastSprite) ApplySprite();
    if (lifetime > 0) {
        const float age = Time::time() - _spawnTime;
        if (age >= lifetime) {
            Destroy(gameObject());
            return;
        }
        // With a lifetime of 2 s, the fade is 0.75 at an age of 0.5 s and nears 0 at the end.
        _lifetimeFade = fadeOut ? 1 - age / lifetime : 1;
    }
    UpdateLight();
}

void LightSource2D::UpdateLight() {
    SpriteRenderer* sr = _spriteRenderer.get();
    if (!sr || !_hasPropBlock) return;
    float r = radius, i = intensity;
    const float t = Time::time();
    // Sets the angle outright from the clock, so lights with equal speeds turn in step and a
    // rotation set elsewhere is overwritten.
    if (rotationSpeed != 0) transform()->set_rotation(Quaternion::Euler(0, 0, t * rotationSpeed));
    // Radius 5 with magnitude 0.2 swings between 4 and 6.
    if (radiusPulseSpeed != 0 && radiusPulseMagnitude > 0)
        r = radius * (1 + std::sin(t * radiusPulseSpeed) * radiusPulseMagnitude);
    if (intensityPulseSpeed != 0 && intensityPulseMagnitude > 0)
        i = intensity * (1 + std::sin(t * intensityPulseSpeed) * intensityPulseMagnitude);
    transform()->set_localScale({r, r, 1});
    // Read back first, so that other values in the renderer's block survive the write below.
    sr->GetPropertyBlock(_propBlock);
    _propBlock.SetColor("_Color", lightColor);
    _propBlock.SetFloat("_Intensity", i * _lifetimeFade);
    sr->SetPropertyBlock(_propBlock);
}

void LightSource2D::OnDestroy() {
    // The run-time sprite is this light's own: it goes with it.
    if (SpriteRenderer* sr = _spriteRenderer.get(); sr && _runtimeSprite && sr->sprite == _runtimeSprite)
        sr->sprite.reset();
    _runtimeSprite.reset();
}

}  // namespace game
