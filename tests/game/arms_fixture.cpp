/*
 * Builds targets and projectiles for the weapon tests and counts what is left in the scene.
 * Template objects are instantiated by name, while boxes and counters are assembled inactive and
 * activated once tag, body, colliders and break force are set. Both counting helpers skip objects
 * pending destruction, so a test can count right after a destroy request.
 */
#include "tests/game/arms_fixture.h"

#include <cstdlib>

#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_system.h"
#include "game/ProjectNames.h"

namespace vbtest {
using namespace vb;
using namespace game;

VB_REGISTER(PushCounter);

void ArmsTest::SetUp() {
    UnitTest::SetUp();
    Step(1);
}

GameObject* ArmsTest::SpawnObject(const char* name, Vector3 at, float degrees) {
    GameObject* tmpl = Resources::LoadTemplate(name);
    EXPECT_NE(tmpl, nullptr) << name;
    // EXPECT_NE records the failure but does not stop, so the null must be caught here; Spawn
    // passes it on to the caller.
    if (!tmpl) return nullptr;
    return Instantiate(tmpl, at, Quaternion::Euler(0, 0, degrees));
}

GameObject* ArmsTest::MakeWaterDrop(Vector3 at) { return SpawnObject("WaterDrop", at); }

ObjectA* ArmsTest::MakeBox(Vector3 at, Vector2 size, bool fixed, float breakForce) {
    GameObject* g = GameObject::Create("Box");
    g->SetActive(false);
    g->set_tag(Tag::Object);
    g->transform()->set_position(at);
    auto* body = g->AddComponent<Rigidbody2D>();
    body->set_mass(2);
    if (fixed) body->set_bodyType(RigidbodyType2D::Static);
    g->AddComponent<BoxCollider2D>()->set_size(size);
    auto* o = g->AddComponent<ObjectA>();
    o->breakForce = breakForce;
    g->SetActive(true);
    return o;
}

PushCounter* ArmsTest::MakeCounter(Vector3 at, int colliders, float breakForce, bool fixed) {
    GameObject* g = GameObject::Create("Counter");
    g->SetActive(false);
    g->set_tag(Tag::Object);
    g->transform()->set_position(at);
    auto* body = g->AddComponent<Rigidbody2D>();
    body->set_mass(2);
    if (fixed) body->set_bodyType(RigidbodyType2D::Static);
    for (int i = 0; i < colliders; ++i) {
        auto* c = g->AddComponent<BoxCollider2D>();
        c->set_size({0.3f, 0.3f});
        // With three colliders the centres lie at x = 0, 0.3 and 0.6, so the 0.3 wide boxes touch
        // edge to edge. A push applied once per collider would then show as three.
        c->set_offset({0.3f * static_cast<float>(i), 0});
    }
    auto* o = g->AddComponent<PushCounter>();
    o->breakForce = breakForce;
    g->SetActive(true);
    return o;
}

int ArmsTest::CountLive(const std::string& prefix) const {
    int n = 0;
    SceneManager::ForEachObject(false, [&](GameObject* g) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (!g->destroyPending() && g->name().rfind(prefix, 0) == 0) ++n;
    });
    return n;
}

int ArmsTest::CountObjects() const {
    int n = 0;
    SceneManager::ForEachObject(true, [&](GameObject* g) { n += !g->destroyPending(); });
    return n;
}

void ArmsTest::Screenshot(const std::string& name) {
    const char* dir = std::getenv("VB_SCREENSHOT_DIR");
    // Without the variable the call does nothing, so tests can leave their screenshot calls in
    // place.
    if (!dir) return;
    DrawFrame();
    RenderSystem* r = RenderSystem::Get();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->SaveScreenshot(std::string(dir) + "/" + name + ".png"));
}

}  // namespace vbtest
