/*
 * Runs one debris piece from Start to its removal: it draws a random lifetime, then a coroutine
 * moves, spins and fades the piece once per frame and destroys the object when the time is up.
 */
#include "game/world/DebrisFade.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"

namespace game {
using namespace vb;

VB_REGISTER(DebrisFade);

void DebrisFade::Start() {
    sr = GetComponent<SpriteRenderer>();
    lifeTime = Random::Range(1.0f, 2.0f);
    fadeSpeed = 1.0f / lifeTime;
    StartCoroutine(Fade());
}

Routine DebrisFade::Fade() {
    float timer = 0;
    // Only alpha changes from this colour, so a tint set before Start survives the fade.
    Color start = sr ? sr->color : Color::white();
    for (;;) {
        if (timer >= lifeTime) {
            Destroy(gameObject());
            co_return;
        }
        float dt = Time::deltaTime();
        timer += dt;
        Transform* t = transform();
        t->set_position(t->position() + velocity * dt);
        t->Rotate({0, 0, angularVelocity * dt}, Space::World);
        velocity *= 0.96f;
        if (SpriteRenderer* r = sr.get()) {
            float a = 1.0f - std::min(1.0f, std::max(0.0f, timer * fadeSpeed));
            r->color = {start.r, start.g, start.b, a};
        }
        co_await NextFrame();
    }
}

}  // namespace game
