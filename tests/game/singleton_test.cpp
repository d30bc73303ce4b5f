// The one-instance services: the first copy is the instance and a second one destroys itself, scene
// services go with their scene, persistent ones survive loads, and the pause service is made on demand.
#include <gtest/gtest.h>

#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "game/Singleton.h"
#include "game/world/GameManager.h"
#include "game/world/PauseController.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::GameManager;
using game::PauseController;

// A service whose second copy removes only itself, not the object carrying it.
class ComponentSingletonProbe : public Behaviour, public game::SceneSingleton<ComponentSingletonProbe> {
    VB_COMPONENT(ComponentSingletonProbe, Behaviour)
public:
    bool claimed = false;
    void Awake() override { claimed = ClaimInstance(Duplicate::DestroyComponent); }
};
VB_REGISTER(ComponentSingletonProbe);

namespace {
class SingletonTest : public SandboxTest {};
}  // namespace

TEST_F(SingletonTest, ASecondCopyDestroysItselfBeforeItsCreationStepDoesAnything) {
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    GameManager::instrNum = 5;
    GameObject* second = GameObject::Create("SecondManager");
    Ref<GameObject> alive(second);
    second->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(GameManager::instrNum, 5) << "the copy stopped before it reset the instrument";
    Step(1);
    EXPECT_FALSE(alive) << "its whole object goes";

    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    auto* pa = a->AddComponent<ComponentSingletonProbe>();
    auto* pb = b->AddComponent<ComponentSingletonProbe>();
    EXPECT_TRUE(pa->claimed);
    EXPECT_FALSE(pb->claimed);
    Ref<GameObject> rb(b);
    Step(1);
    ASSERT_TRUE(rb) << "only the component goes";
    EXPECT_EQ(b->GetComponent<ComponentSingletonProbe>(), nullptr);
    EXPECT_EQ(ComponentSingletonProbe::Instance(), pa);
}

TEST_F(SingletonTest, SceneServicesGoWithTheirSceneAndPersistentOnesSurviveTheLoad) {
    Ref<GameManager> oldManager(GameManager::Instance());
    PauseController* pause = PauseController::Instance();
    ASSERT_TRUE(oldManager);
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(SceneManager::LoadScene("Sandbox"));
    Step(2);
    EXPECT_FALSE(oldManager);
    ASSERT_NE(GameManager::Instance(), nullptr) << "the new scene's manager took its place";
    EXPECT_EQ(GameManager::Instance()->gameObject()->scene(), SceneManager::GetActiveScene());
    EXPECT_EQ(PauseController::Instance(), pause) << "the pause service persists";
    EXPECT_EQ(pause->gameObject()->scene(), SceneManager::GetPersistentScene());

    // Destroyed, a service reads as none at once and is made again on demand.
    DestroyImmediate(pause->gameObject());
    EXPECT_EQ(PauseController::Instance(), nullptr);
    PauseController* made = PauseController::EnsureInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "PauseController");
    EXPECT_EQ(made->transform()->parent(), nullptr);
    EXPECT_EQ(PauseController::EnsureInstance(), made);
}

}  // namespace vbtest
