/*
 * Runs the whole strike as one coroutine; with the default durations the effect appears 5 seconds
 * after it starts.
 */
#include "game/Objects/AirStrikeGrenade.h"

#include "engine/core/registration.h"
#include "game/Objects/Blast.h"
#include "game/world/EventManager.h"

namespace game {
using namespace vb;

VB_REGISTER(AirStrikeGrenade);

Routine AirStrikeGrenade::StartExplosion() {
    EventManager::SendActivationButtonInteractable(false);
    PlaySoundInstantly(0);
    co_await WaitForSeconds(countdownDuration);
    PlaySoundInstantly(1);
    co_await WaitForSeconds(planesDuration);
    ++explosions_;
    // Without a template the grenade still counts its explosion and goes away. The copy is
    // activated in case its template is inactive.
    if (GameObject* tmpl = airStrikeEffectPrefab.get()) {
        if (GameObject* strike = Instantiate(tmpl, strikeSpawnPosition, Quaternion::Euler(strikeSpawnRotation)))
            strike->SetActive(true);
    }
    Blast::SetShown(gameObject(), false);
    Destroy(gameObject(), 5.0f);
}

}  // namespace game
