// The explosives' soak, run by the sanitizer build (VB_SOAK=1, its own CTest entry): 10,000 frames of
// a sandbox with a pile of 50 bombs set off together, people throwing grenades at each other (30 throws
// at least), fires among fuel barrels set off by a missile and fire bottles, and welded and taped
// structures torn by the blasts. Every explosive goes off at most once, nothing crashes, and after the
// clean button the scene holds what it held at the start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/core/scene.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/render/particles.h"
#include "game/Battle/BloodManager.h"
#include "game/Objects/Bomb.h"
#include "game/Objects/Coctail.h"
#include "game/Objects/Dynamite.h"
#include "game/Objects/FixTape.h"
#include "game/Objects/FuelBarrel.h"
#include "game/Objects/Grenade.h"
#include "game/Objects/Mine.h"
#include "game/Objects/Missile.h"
#include "game/Objects/Missile2.h"
#include "game/Objects/Welder.h"
#include "game/ProjectNames.h"
#include "game/world/GameManager.h"
#include "tests/game/arms_fixture.h"

namespace vbtest {
using namespace vb;
using namespace game;

namespace {
// A sandbox object of `tag`: a box with a body.
GameObject* Box(std::string_view tag, Vector3 at) {
    GameObject* g = GameObject::Create("Part");
    g->set_tag(tag);
    g->transform()->set_position(at);
    g->AddComponent<Rigidbody2D>()->set_mass(2);
    g->AddComponent<BoxCollider2D>()->set_size({1, 1});
    g->AddComponent<ObjectA>()->breakForce = 1500;  // a bomb's blast breaks them, and their joints with them
    return g;
}

// Every scene object by path. The blood pools are left out: they grow with the battle by design and
// keep what they grew (idle effects are reused, not made again).
std::map<std::string, int> Census() {
    std::map<std::string, int> out;
    SceneManager::ForEachObject(true, [&](GameObject* g) {
        if (g->destroyPending()) return;
        Transform* parent = g->transform()->parent();
        if (parent && parent->gameObject()->GetComponent<BloodManager>()) return;
        ++out[g->GetPath()];
    });
    return out;
}

template <class T>
int MostBlasts() {
    int most = 0;
    for (T* e : FindObjectsOfType<T>()) most = std::max(most, e->explosions());
    return most;
}
}  // namespace

class ArmsSoakTest : public ArmsTest {
protected:
    // A press at `at`, and a release at `to` a few frames later.
    void PressAndRelease(Vector3 at, Vector3 to) {
        Input::InjectPointerMove(ScreenOf(at));
        Step(1);
        Input::InjectPointerDown(ScreenOf(at));
        Step(1);
        Input::InjectPointerMove(ScreenOf(to));
        Step(1);
        Input::InjectPointerUp(ScreenOf(to));
        Step(2);
    }
};

TEST_F(ArmsSoakTest, TenThousandFramesOfBlastsFireAndFightingLeaveNothingBehind) {
    if (!std::getenv("VB_SOAK")) GTEST_SKIP() << "the soak runs in the sanitizer build (VB_SOAK=1)";
    TapUi("UI/AdvicePanel/Ok");
    MakeBloodManager();
    ASSERT_NE(FindObjectOfType<Welder>(), nullptr) << "the sandbox's welder";
    ASSERT_NE(FindObjectOfType<FixTape>(), nullptr) << "and its tape";
    Step(2);
    const std::map<std::string, int> start = Census();
    GameManager* gm = GameManager::Instance();

    // Welded metal frames and taped stacks beside the bomb pile.
    std::vector<Ref<Joint2D>> joints;
    TapUi("UI/ToolBar/Welder");
    for (int i = 0; i < 5; ++i) {
        float x = -24.0f + 1.5f * static_cast<float>(i);
        Box(Tag::Metall, {x, 0, 0});
        Box(Tag::Metall, {x, 1, 0});
        RunFor(0.3);
        PressAndRelease({x, 0.5f, 0}, {x, 0.5f, 0});
    }
    TapUi("UI/ToolBar/Tape");
    for (int i = 0; i < 5; ++i) {
        float x = -14.0f + 1.5f * static_cast<float>(i);
        Box(Tag::Object, {x, 0, 0});
        Box(Tag::Object, {x, 1, 0});
        RunFor(0.3);
        PressAndRelease({x, -0.1f, 0}, {x, 1.1f, 0});
    }
    TapUi("UI/ToolBar/Drag");
    for (FixedJoint2D* j : FindObjectsOfType<FixedJoint2D>()) joints.emplace_back(j);
    ASSERT_EQ(joints.size(), 10u) << "five welds and five tapes";

    // The pile: 50 bombs dropped between the structures.
    for (int i = 0; i < 50; ++i) Spawn<Bomb>("Bomb", {-20.5f + 0.7f * static_cast<float>(i % 5), 0.5f + 0.7f * (i / 5), 0});
    // Fuel barrels with fires among them, a mine and dynamite near them.
    for (int i = 0; i < 8; ++i) Spawn<FuelBarrel>("FuelBarrel", {14.0f + 1.4f * static_cast<float>(i), 0.1f, 0});
    for (int i = 0; i < 4; ++i) Spawn<ObjectA>("Fire", {14.7f + 2.8f * static_cast<float>(i), groundY, 0});
    Spawn<Mine>("Mine", {26, groundY + 0.1f, 0})->ActivateEngine();
    Spawn<Dynamite>("Dynamite", {27, groundY + 0.3f, 0})->ActivateEngine();
    RunFor(2);

    std::vector<Ref<Grenade>> throws;
    int badBlasts = 0;
    for (int frame = 0; frame < 10000; ++frame) {
        if (frame == 50) FindObjectsOfType<Bomb>().front()->ActivateEngine(0);  // the whole pile together
        if (frame == 80 && !GameManager::battleMode) gm->StartBattle();
        // A pair of people with grenades every 5 s until 30 throws have left their hands.
        if (frame % 250 == 100 && throws.size() < 30) {
            for (int team : {1, 2}) {
                float x = team == 1 ? -3.0f : 3.0f;
                RagdollUnit* p = MakePerson(team, {x, groundY, 0}, team == 2);
                p->TakeWeapon(Spawn<Grenade>("Grenade", {x, 1.5f, 0}));
            }
            // Joined late, they start their battle behaviour with the next battle event.
            gm->StartBattle();
            gm->StartBattle();
        }
        if (frame == 2500) {
            Missile* m = Spawn<Missile>("Missile", {8, groundY + 0.15f, 0});
            Step(1);
            m->ActivateEngine();
        }
        if (frame == 4000)
            for (int i = 0; i < 3; ++i)
                Spawn<Coctail>("FireBottle", {15.0f + 3 * static_cast<float>(i), 6, 0})
                    ->GetComponent<Rigidbody2D>()->set_velocity({3, -4});
        Step(1);
        for (Grenade* g : FindObjectsOfType<Grenade>())
            if (g->gameObject()->name().find("(Clone)(Clone)") != std::string::npos &&
                std::none_of(throws.begin(), throws.end(), [g](const Ref<Grenade>& r) { return r.get() == g; }))
                throws.emplace_back(g);
        if (frame % 5 == 0) {
            int most = std::max({MostBlasts<Bomb>(), MostBlasts<Grenade>(), MostBlasts<FuelBarrel>(), MostBlasts<Mine>(),
                                 MostBlasts<Missile>(), MostBlasts<Missile2>(), MostBlasts<Dynamite>()});
            if (most > 1 && ++badBlasts < 5) ADD_FAILURE() << "an explosive went off " << most << " times, frame " << frame;
        }
    }
    EXPECT_GE(throws.size(), 30u) << "grenades thrown by people";
    EXPECT_TRUE(FindObjectsOfType<Bomb>().empty()) << "the whole pile went off";
    EXPECT_TRUE(FindObjectsOfType<FuelBarrel>().empty()) << "every barrel went off";
    int torn = 0;
    for (auto& j : joints) torn += !j;
    EXPECT_GE(torn, 8) << "the blasts tore the welds and tapes";

    // The clean button, then time for the last sounds, effects and debris to run out.
    if (GameManager::battleMode) gm->StartBattle();
    gm->CleanScene();
    RunFor(8);
    std::map<std::string, int> end = Census();
    for (auto& [path, n] : end)
        EXPECT_EQ(n, start.count(path) ? start.at(path) : 0) << path << ": left behind after the clean";
    for (auto& [path, n] : start) EXPECT_TRUE(end.count(path)) << path << ": gone from the scene";
}

}  // namespace vbtest
