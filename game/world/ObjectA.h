// The base component of every thing the player places in the sandbox: dragged with one finger and
// turned with two (a press on any part of a composite drags the composite by its logical root), broken
// into debris by contacts or pushes stronger than its break force, pushed from outside through
// ExternalForce, frozen, resized and re-layered by the inspector, and heard through its sounds.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reset_list.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class SoundEffect;

class ObjectA : public vb::Behaviour {
    VB_COMPONENT(ObjectA, vb::Behaviour)
public:
    // ---- designer fields ----
    std::vector<std::shared_ptr<vb::AudioClip>> sounds;
    vb::Ref<SoundEffect> soundEffect;
    std::vector<vb::Ref<vb::GameObject>> debrisPfbs;
    bool flip = false;
    bool isFrozen = false;
    std::string objectName;
    float breakForce = 1000;
    bool canDrag = true;
    float debrisScaleMult = 0.15f;
    std::vector<vb::Color> debrisColors;
    VB_FIELDS(sounds, soundEffect, debrisPfbs, flip, isFrozen, objectName, breakForce, canDrag, debrisScaleMult,
              debrisColors)

    // ---- run-time state ----
    vb::Vector3 dragOffset;
    vb::Ref<vb::Rigidbody2D> rb;
    vb::Ref<vb::Rigidbody2D> dragRootRb;
    std::vector<vb::Ref<vb::Rigidbody2D>> dragRbs;
    std::vector<vb::Vector2> dragOffsets;
    bool hasDragRbs = false;  // dragRbs and dragOffsets are set (a kinematic drag)
    vb::Ref<vb::AudioSource> audioSource;
    static inline int64_t globalSpawnCounter = 0;
    VB_RESETTABLE(globalSpawnCounter)
    int64_t spawnOrder = 0;
    bool drag = false;
    bool rotate = false;
    float angle = 0;
    vb::Touch touchA, touchB;
    vb::Vector2 touchADirection, touchBDirection;

    // Whether the object carries one of the logical-root tags (Tag::LogicalRoot).
    static bool HasLogicalRootTag(const vb::GameObject* g);
    static vb::GameObject* FindLogicalRoot(vb::GameObject* obj);

    int64_t SpawnOrder() const { return spawnOrder; }

    // ---- overridable operations ----
    void Awake() override;                                  // the creation step
    void FixedUpdate() override;                            // the physics step
    virtual void ExternalForce(vb::Vector2 dir, float force);
    void OnCollisionEnter2D(vb::Collision2D& collision) override;  // the contact handler
    virtual void DestroyObject(float currentForce);
    virtual vb::SpriteRenderer* GetMainRenderer();

    void FreezeObject();
    void ResizeObject(int num);
    void SetObjectLayer(int num);
    void PlaySound(int num);
    void PlaySoundInstantly(int num);
    void StopSound();
    void PlaySoundEffect(int num);
    void LetSpawn();
    VB_METHODS(FreezeObject, ResizeObject, SetObjectLayer, PlaySound, PlaySoundInstantly, StopSound, PlaySoundEffect,
               LetSpawn)

    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnJointBreak2D(vb::Joint2D* joint) override;
    void OnDestroy() override;

protected:
    void SpawnDebris();
    static std::shared_ptr<vb::Sprite> PixelSprite();
    // The pointer's world point (the main camera's conversion of the pointer, z 0).
    static vb::Vector3 PointerWorldPoint();
    bool pressed_ = false;  // a press on this object is being held

private:
    void MoveDragged(vb::Vector3 p);
    static inline std::shared_ptr<vb::Sprite> pixelSprite_;
    VB_RESETTABLE(pixelSprite_)
};

}  // namespace game
