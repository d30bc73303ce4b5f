/*
 * One coroutine, begun in Start, checks the drop's state and joint between fixed waits and
 * destroys the drop once its loop ends.
 */
#include "game/Objects/CementDrop.h"

#include "engine/core/registration.h"
#include "engine/physics/joint2d.h"

namespace game {
using namespace vb;

VB_REGISTER(CementDrop);

void CementDrop::Start() { StartCoroutine(DestroyDrop()); }

Routine CementDrop::DestroyDrop() {
    for (;;) {
        co_await WaitForSeconds(3);
        // The state is read afresh at each check, so a drop changed from 0 to 2 within its first 3
        // s survives this one.
        if (stateActive == 0) break;
        co_await WaitForSeconds(5);
        if (stateActive == 1 || !GetComponent<FixedJoint2D>()) break;
    }
    Destroy(gameObject());
}

}  // namespace game
