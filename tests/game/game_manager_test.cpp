// The game manager's instruments, arming, depth, toggles, sound and battle re-sync.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "game/world/EventManager.h"
#include "game/shell/Manager_saveload.h"
#include "game/world/GameManager.h"
#include "game/world/PauseController.h"
#include "engine/core/localization.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "tests/game/game_fixture.h"


namespace vbtest {
using namespace vb;
using game::EventManager;
using game::GameManager;

namespace {
// Gives each test the running scene's manager and two templates to arm: a block, which has a
// placement depth, and a prop, which has none. Both are templates, so a test that needs one in the
// scene must instantiate it. The manager is fetched after the base SetUp because the scene has to
// be running first.
class GameManagerTest : public SandboxTest {
protected:
    GameManager* gm = nullptr;
    GameObject* block = nullptr;
    GameObject* prop = nullptr;
    void SetUp() override {
        SandboxTest::SetUp();
        gm = GameManager::Instance();
        block = Resources::LoadTemplate("Stone_Bar3");
        prop = Resources::LoadTemplate("Crate");
    }
};
}  // namespace

// Covers what stays armed when the instrument changes, how arming treats the depth, and how the
// flip flag chooses between two variants.
TEST_F(GameManagerTest, InstrumentsKeepOrDisarmTheTemplate) {
    std::vector<int> sent;
    auto tok = EventManager::OnChangeInstrument.AddCallable([&](int n) { sent.push_back(n); });
    struct Case {
        int num;
        bool keeps;
    };
    // Instruments 0, 2, 5, 6 and 7 keep the armed template, while 1, 3 and 4 drop it. Each turn
    // arms the block and moves the depth from 1 to 2 first, so a kept template shows as 2 and a
    // dropped one as 1.
    for (Case c : {Case{2, true}, Case{5, true}, Case{6, true}, Case{7, true}, Case{0, true}, Case{1, false},
                   Case{3, false}, Case{4, false}}) {
        gm->PlaceHorizontalObject(block);
        gm->ToggleBlockLayer();  // Back
        gm->ChooseInstrument(c.num);
        EXPECT_EQ(GameManager::instrNum, c.num);
        EXPECT_EQ(static_cast<bool>(gm->objectToPlace), c.keeps) << c.num;
        EXPECT_EQ(gm->currentBlockDepth, c.keeps ? 2 : 1) << "disarming hides the depth button, depth back to Middle";
        EXPECT_EQ(sent.back(), c.num);
        // Arming a block keeps the depth, so after a keeping case the next turn would otherwise
        // start at 2 and toggle to 0.
        gm->currentBlockDepth = 1;
    }
    gm->PlaceVerticalObject(prop);
    // Vertical placement is the same arming with an angle of 90. It also selects instrument 0,
    // although the loop above ended on 4.
    EXPECT_EQ(gm->angleToPlace, 90);
    EXPECT_EQ(GameManager::instrNum, 0);
    // Arming a non-block resets the depth; arming a block keeps it.
    gm->PlaceHorizontalObject(block);
    gm->ToggleBlockLayer();
    gm->PlaceHorizontalObject(block);
    EXPECT_EQ(gm->currentBlockDepth, 2);
    gm->PlaceHorizontalObject(prop);
    EXPECT_EQ(gm->currentBlockDepth, 1);
    EXPECT_FALSE(GameObject::Find("UI/RightBar/DepthButton"));
    // Two variants: the flag picks one at the next PlaceObjects.
    gm->FlipPlaceObject();
    EXPECT_EQ(gm->objectToPlace.get(), prop) << "flipping alone changes nothing armed";
    // With the flag flipped, the second argument is the one armed.
    gm->PlaceObjects(prop, block);
    EXPECT_EQ(gm->objectToPlace.get(), block);
    gm->ResetObjectToPlace();
    EXPECT_FALSE(gm->objectToPlace);
    // The handler writes to a local vector, so it must be gone before the test returns.
    EventManager::OnChangeInstrument.Remove(tok);
}

TEST_F(GameManagerTest, DepthCyclesAndTheButtonShowsItsSpriteAndName) {
    gm->PlaceHorizontalObject(block);
    auto* img = GameObject::Find("UI/RightBar/DepthButton/Icon")->GetComponent<Image>();
    auto* text = GameObject::Find("UI/RightBar/DepthButton/Label")->GetComponent<Text>();
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        gm->ToggleBlockLayer();
        seen.push_back(gm->currentBlockDepth);
        // The depth is itself the index into the sprites: 2 is Back, 0 is Front and 1 is Middle.
        EXPECT_EQ(img->sprite, gm->depthSprites[gm->currentBlockDepth]);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 1})) << "Middle, Back, Front, Middle";
    EXPECT_TRUE(Logged("Block placement depth: Back"));
    EXPECT_TRUE(Logged("Block placement depth: Front"));
    EXPECT_EQ(text->text, Localization::Translate("Depth/Middle"));
    // Three toggles have brought the depth back to Middle, so the fourth gives Back. The label is
    // read after that toggle, which writes it in the language now current.
    Localization::SetCurrentLanguage("Russian");
    gm->ToggleBlockLayer();
    EXPECT_EQ(text->text, "Задний");
}

TEST_F(GameManagerTest, TogglesSpeedPauseAndRewardedSlots) {
    // The first call slows the game to a quarter and the second returns it to full speed.
    gm->ChangeGameSpeed();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);
    // The menu's pause is still requested during the second call, which shows that the speed
    // switch does not wait for the pause controller.
    game::PauseController::Instance()->RequestPause(game::PauseController::PauseSource::Menu);
    gm->ChangeGameSpeed();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "slow motion writes the time scale directly";
    // Released before the next part, which expects time to run again once the process pause is
    // lifted.
    game::PauseController::Instance()->ReleasePause(game::PauseController::PauseSource::Menu);

    gm->PauseGameProcess();
    EXPECT_TRUE(gm->pauseGameProcess);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    gm->PauseGameProcess();
    EXPECT_FALSE(gm->pauseGameProcess);
    EXPECT_GT(Time::timeScale(), 0.0f);

    int opened = 0;
    auto tok = EventManager::OnRewardedItemOpened.AddCallable([&] { ++opened; });
    // Slots run from 1 to 6, so 0 and 7 lie just outside at either end and open nothing; only 3
    // does. All three still raise the event.
    for (int slot : {0, 7, 3}) {
        gm->currentRewAdItem = slot;
        gm->OpenRewardedAdItem();
    }
    EXPECT_EQ(opened, 3) << "the event is raised for every value";
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(gm->RewardedSlotOpen(s), s == 3);
    EventManager::OnRewardedItemOpened.Remove(tok);

    gm->TogglePlaceStatic();
    EXPECT_FALSE(gm->placeStatic);
    EXPECT_TRUE(Logged("Static placement: False"));
}

TEST_F(GameManagerTest, SoundSwitchMutesTheMixerAndTheListener) {
    // The sandbox's switch starts unmuted and the start step took it over.
    EXPECT_FALSE(gm->muteSound);
    EXPECT_FALSE(GameManager::isMuted) << "the start step sets the mute flag from the scene";
    gm->SwitchSound();
    EXPECT_TRUE(GameManager::isMuted);
    float db = 0;
    // Asserted because a failed read would leave db at its starting 0 and say nothing about the
    // mixer.
    ASSERT_TRUE(gm->mixer->GetFloat("SoundVolume", db));
    EXPECT_FLOAT_EQ(db, -80);
    // Muting works in two places, the mixer's volume and the listener's volume and pause, and both
    // must follow the switch.
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(Logged("[SoundsChange] Muting sound. Setting SoundVolume to -80f"));
    gm->SwitchSound();
    gm->mixer->GetFloat("SoundVolume", db);
    // db still held -80 from the first read, so 0 can only come from the mixer's restored value.
    EXPECT_FLOAT_EQ(db, 0);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(Logged("[SoundsChange] New muteSound state: False"));
}

// StartBattle is a toggle: the first call starts the battle and a later one stops it. After a
// return from the background a running battle is stopped and started again once a second has
// passed, and the recorded event order shows both.
TEST_F(GameManagerTest, BattleToggleAndResyncAfterReturningFromTheBackground) {
    std::vector<std::string> ev;
    auto t1 = EventManager::OnBattleStarted.AddCallable([&] { ev.push_back("start"); });
    auto t2 = EventManager::OnBattleStopped.AddCallable([&] { ev.push_back("stop"); });
    gm->StartBattle();
    EXPECT_TRUE(GameManager::battleMode);
    // Pause and return are queued, so each needs a frame to be delivered.
    Engine::Get().QueueApplicationPause(true);
    Step(1);
    Engine::Get().QueueApplicationPause(false);
    Step(1);
    EXPECT_EQ(ev, (std::vector<std::string>{"start"})) << "waits a second of real time";
    game::PauseController::Instance()->ToggleManualPause();  // runs on real time, also while paused
    // Just past the one-second wait, which ends although the game is paused.
    RunFor(1.1);
    EXPECT_EQ(ev, (std::vector<std::string>{"start", "stop", "start"}));
    EXPECT_TRUE(Logged("[GameManager] Safety — ре-синхронизация боя после resume."));

    // Returning with the battle cleared within the second: no re-sync.
    Engine::Get().QueueApplicationPause(false);
    // A return alone, without a pause before it, is enough to begin the wait.
    Step(1);
    gm->StartBattle();
    RunFor(1.1);
    // The one new "stop" comes from the toggle; a re-sync would have added another stop and start.
    EXPECT_EQ(ev, (std::vector<std::string>{"start", "stop", "start", "stop"}));
    EventManager::OnBattleStarted.Remove(t1);
    EventManager::OnBattleStopped.Remove(t2);
}

TEST_F(GameManagerTest, CleanSceneRemovesTaggedObjectsOnly) {
    // Without a map store (the sandbox's reloads its current map, see map_store_test.cpp).
    DestroyImmediate(FindObjectOfType<game::Manager_saveload>()->gameObject());
    Instantiate(block, {0, 3, 0}, Quaternion::identity());
    Instantiate(prop, {3, 3, 0}, Quaternion::identity());
    GameObject* plain = GameObject::Create("Untagged thing");
    // The store was destroyed at once, not at the end of the frame, so this call finds none and
    // falls back to the basic clean that the warning reports.
    gm->CleanScene();
    // Gives removals that are deferred to the end of a frame time to finish before the objects are
    // counted.
    Step(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Block").size(), 0u);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Object").size(), 0u);
    EXPECT_TRUE(Ref<GameObject>(plain));
    EXPECT_TRUE(GameObject::Find("Ground")) << "the map stays";
    EXPECT_TRUE(Logged("[GameManager] Manager_saveload not found. Performed basic clean.", LogType::Warning));
}

// The first switch freezes the prop's body and the second frees it.
TEST_F(GameManagerTest, ConstructModeMakesSandboxBodiesKinematic) {
    GameObject* c = Instantiate(prop, {3, 3, 0}, Quaternion::identity());
    auto* rb = c->GetComponent<Rigidbody2D>();
    gm->ActivateConstructRegime();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    gm->ActivateConstructRegime();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Dynamic);
    // Called on a dynamic body, this makes it kinematic again, so it is more than a refresh that
    // leaves bodies as they are.
    gm->UpdateConstructRegime();
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
}

}  // namespace vbtest
