/*
 * ActivateEngine flips the armed flag, and a contact while armed can run the blast: push, effect,
 * sound object, then removal. The explosions_ count turns away later contacts in the short time
 * before the mine goes.
 */
#include "game/Objects/Mine.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "game/Objects/Blast.h"
#include "game/ProjectNames.h"
#include "game/world/EventManager.h"
#include "game/world/SoundEffect.h"

namespace game {
using namespace vb;

VB_REGISTER(Mine);

void Mine::ActivateEngine() {
    launch = !launch;
    Debug::Log("Mine ActivateEngine called, launch={0}", launch);
}

void Mine::OnCollisionEnter2D(Collision2D& collision) {
    GameObject* other = collision.gameObject;
    Debug::Log("Mine collision: tag={0}, launch={1}", other ? other->tag() : std::string(), launch);
    if (!launch || exploded()) return;
    // The base handling of impacts comes before the tag test, so an armed mine's contacts with
    // other things reach it as well.
    ObjectA::OnCollisionEnter2D(collision);
    if (!other || !other->CompareTag(Tag::Object)) return;
    ++explosions_;
    Blast::PushAround(transform()->position(), exposionForce);
    Blast::SpawnEffect(particlesExplosionPrefab.get(), transform()->position(), explosionSortingLayer);
    // The sound is an object of its own, so it does not end with the mine.
    if (SoundEffect* fx = soundEffect.get()) Instantiate(fx, transform()->position(), Quaternion::identity());
    EventManager::SendActivationButtonInteractable(false);
    Destroy(gameObject(), 0.2f);
}

}  // namespace game
