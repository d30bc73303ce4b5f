// The two-team battle controller on a small field made in code: arming and tap placing, the counting
// of deaths, the one result per battle, the restart and its interstitial request.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/Battle/BattleMode.h"
#include "game/Objects/TwoItemsPlace.h"
#include "game/ProjectNames.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::BattleMode;
using game::EventManager;
using game::GameManager;
using game::Tag;

namespace {

// Runs BattleMode without real units: templates are bare objects, and deaths are announced through
// EventManager::SendUnitDestroyed with the team's number, 1 for left and 2 for right. SetUp builds
// the camera, the panels, the templates and a pair button wired to the controller. A test arms a
// pair, sends pointer events to tap the field, and then reads the team counts, the result panel or
// the log. Listeners that tests add to EventManager capture local variables, so they are removed
// by token at the end of the test body.
class BattleModeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Twice as wide as high, so the camera's half-height of 5 gives a half-width of 10 and one
        // world unit is 20 pixels: world {0, 0} lands on pixel {200, 100}. The panels' places and
        // the tap points below depend on this.
        Screen::SetSize(400, 200);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->set_tag("MainCamera");
        cam->transform()->set_position({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;  // the view spans x -10..10
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();

        GameObject* ui = GameObject::Create("UI");
        ui->AddComponent<RectTransform>();
        ui->AddComponent<Canvas>();
        ui->AddComponent<GraphicRaycaster>();
        // In world terms the button covers x 6 to 10 and y -5 to -3, and the choice panel y 3 to 5
        // over the full width. Field taps have to keep between them, as the tests' y of 0 to 2
        // does.
        start = MakePanel(ui, "StartButton", {0.8f, 0.0f}, {1.0f, 0.2f});
        start->AddComponent<Button>();
        choice = MakePanel(ui, "ChoicePanel", {0.0f, 0.8f}, {1.0f, 1.0f});
        result = MakePanel(ui, "ResultPanel", {0.3f, 0.3f}, {0.7f, 0.7f});
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(result->transform(), false);
        label->AddComponent<RectTransform>();
        resultText = label->AddComponent<Text>();
        // Hidden, or it would cover world x -4 to 4 and y -2 to 2, and taps such as {-2, 0} would
        // land on the interface.
        result->SetActive(false);

        // The templates wait under an inactive holder, out of the scene's queries.
        templates = GameObject::Create("Templates");
        templates->SetActive(false);
        unitL = MakeTemplate("UnitL", true);
        unitR = MakeTemplate("UnitR", true);
        prop = MakeTemplate("Crate", false);

        GameObject* bmObj = GameObject::Create("BattleMode");
        bm = bmObj->AddComponent<BattleMode>();
        bm->startBtn = start;
        bm->choisePanel = choice;
        bm->battleResultPanel = result;
        bm->battleResultText = resultText;

        GameObject* pair = GameObject::Create("PairButton");
        pairButton = pair->AddComponent<game::TwoItemsPlace>();
        pairButton->bm = bm;
        // Order matters: the first entry goes to the left half and the second to the right.
        pairButton->objects = {Ref<GameObject>(unitL), Ref<GameObject>(unitR)};
        Step(2);
    }

    GameObject* MakePanel(GameObject* parent, const std::string& name, Vector2 min, Vector2 max) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent->transform(), false);
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchorMin = min;
        rt->anchorMax = max;
        rt->sizeDelta = {0, 0};
        g->AddComponent<Image>();
        return g;
    }

    // A stand-in for a unit template.
    GameObject* MakeTemplate(const std::string& name, bool unit) {
        GameObject* g = GameObject::Create(name);
        // The tag alone makes BattleMode count a placed copy; without it the copy is still placed
        // and announced.
        if (unit) g->set_tag(std::string(Tag::BattleUnit.name));
        g->transform()->SetParent(templates->transform(), false);
        return g;
    }

    Vector2 ScreenOf(Vector3 w) const {
        Vector3 s = Camera::main()->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
    // Moves, presses and releases with a frame after each, so that the press and the release are
    // seen in separate frames.
    void TapScreen(Vector2 s) {
        Input::InjectPointerMove(s);
        Step(1);
        Input::InjectPointerDown(s);
        Step(1);
        Input::InjectPointerUp(s);
        Step(1);
    }
    void TapWorld(Vector3 w) { TapScreen(ScreenOf(w)); }
    void Arm() { pairButton->PlaceBattleObjects(); }
    int CountNamed(const std::string& name) const {
        int n = 0;
        SceneManager::ForEachObject(false, [&](GameObject* g) { n += g->name() == name; });
        return n;
    }

    GameObject *start = nullptr, *choice = nullptr, *result = nullptr;
    Text* resultText = nullptr;
    GameObject* templates = nullptr;
    GameObject *unitL = nullptr, *unitR = nullptr, *prop = nullptr;
    BattleMode* bm = nullptr;
    game::TwoItemsPlace* pairButton = nullptr;
};

TEST_F(BattleModeTest, OneArmingPlacesOneObjectOnTheHalfTappedAndCountsOnlyUnits) {
    std::vector<GameObject*> spawned;
    auto token = EventManager::OnObjectSpawned.AddCallable([&](GameObject* g) { spawned.push_back(g); });

    Arm();
    TapWorld({0, 1, 0});  // x = 0 belongs to the left half
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->name(), "UnitL(Clone)");
    EXPECT_NEAR(spawned[0]->transform()->position().x, 0, 1e-3);
    EXPECT_NEAR(spawned[0]->transform()->position().y, 1, 1e-3);
    EXPECT_EQ(bm->leftTeamAmount, 1);
    EXPECT_FALSE(bm->objectToPlaceL) << "one arming places one object";
    TapWorld({-3, 1, 0});
    EXPECT_EQ(spawned.size(), 1u);

    Arm();
    TapWorld({4, 2, 0});
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[1]->name(), "UnitR(Clone)");
    EXPECT_EQ(bm->rightTeamAmount, 1);

    // A right tap with no right template places nothing and keeps the left one armed.
    bm->PlaceObjects(unitL, nullptr);
    TapWorld({4, 2, 0});
    EXPECT_EQ(spawned.size(), 2u);
    EXPECT_TRUE(bm->objectToPlaceL);
    // A template that is no unit is placed and announced, but not counted.
    bm->PlaceObjects(prop, prop);
    // The same template on both sides replaces the unitL left armed by the previous tap, so the
    // left half now yields a crate.
    TapWorld({-5, 0, 0});
    ASSERT_EQ(spawned.size(), 3u);
    EXPECT_EQ(spawned[2]->name(), "Crate(Clone)");
    EXPECT_EQ(bm->leftTeamAmount, 1);
    EXPECT_EQ(bm->rightTeamAmount, 1);
    EventManager::OnObjectSpawned.Remove(token);
}

TEST_F(BattleModeTest, TapsOverTheInterfaceNeverPlace) {
    Arm();
    Vector2 startCentre;
    RectTransformUtility::ScreenCenter(dynamic_cast<RectTransform*>(start->transform()), startCentre);
    ASSERT_GT(ScreenOf({0, 0, 0}).x, 0);
    TapScreen(startCentre);  // over the start button, on the right half of the world
    Vector2 choiceCentre;
    RectTransformUtility::ScreenCenter(dynamic_cast<RectTransform*>(choice->transform()), choiceCentre);
    // The panel's centre is pixel {200, 180}, world {0, 4}. With x = 0 counting as left and unitL
    // armed, a tap that got through would place a unit there.
    TapScreen(choiceCentre);
    EXPECT_EQ(CountNamed("UnitL(Clone)") + CountNamed("UnitR(Clone)"), 0);
    EXPECT_TRUE(bm->objectToPlaceL) << "still armed for the field";
    TapWorld({-2, 0, 0});
    EXPECT_EQ(CountNamed("UnitL(Clone)"), 1);
}

TEST_F(BattleModeTest, DeathsCountPerSideAndTheFirstWipeOutGivesTheOnlyResult) {
    for (int i = 0; i < 2; ++i) {
        Arm();
        TapWorld({-2.0f - i, 0, 0});
        Arm();
        TapWorld({2.0f + i, 0, 0});
    }
    ASSERT_EQ(bm->leftTeamAmount, 2);
    ASSERT_EQ(bm->rightTeamAmount, 2);
    bm->StartGame();
    EXPECT_FALSE(start->activeSelf());
    EXPECT_FALSE(choice->activeSelf());
    EXPECT_TRUE(GameManager::zombieMode);
    EXPECT_FALSE(GameManager::battleMode) << "the battle scene leaves the sandbox's flag alone";

    // Counts start at 2 and 2. This death takes the right to 1, team 0 alters nothing, and team 1
    // takes the left to 1; the second right death then reaches 0 and shows the result.
    EventManager::SendUnitDestroyed(2);
    EventManager::SendUnitDestroyed(0);  // no side: nothing changes
    EventManager::SendUnitDestroyed(1);
    EXPECT_FALSE(result->activeSelf());
    EXPECT_EQ(bm->leftTeamAmount, 1);
    EXPECT_EQ(bm->rightTeamAmount, 1);
    EventManager::SendUnitDestroyed(2);
    EXPECT_TRUE(result->activeSelf());
    EXPECT_EQ(resultText->text, "Left team win");
    // The last left unit dying afterwards (say, of its wounds) does not turn the result round.
    EventManager::SendUnitDestroyed(1);
    EXPECT_EQ(resultText->text, "Left team win");
}

TEST_F(BattleModeTest, WithNoLeftUnitTheFirstDeathNamesTheRightTeam) {
    Arm();
    TapWorld({3, 0, 0});
    Arm();
    TapWorld({4, 0, 0});
    // The left count is 0 from the outset, and this death on the right is enough to bring out the
    // result: the right drops from 2 to 1 yet is named the winner.
    EventManager::SendUnitDestroyed(2);  // before the start, an explosive say
    EXPECT_TRUE(result->activeSelf());
    EXPECT_EQ(resultText->text, "Right team win");
}

TEST_F(BattleModeTest, RestartClearsTheFieldAndEveryThirdAsksForAnInterstitial) {
    Arm();
    TapWorld({-2, 0, 0});
    Arm();
    TapWorld({2, 0, 0});
    // Weapons and clothing lying about go too; the rest of the field stays.
    GameObject* sword = GameObject::Create("Sword");
    sword->set_tag(std::string(Tag::Weapon.name));
    GameObject* helmet = GameObject::Create("Helmet");
    helmet->set_tag(std::string(Tag::Outfit.name));
    bm->PlaceObjects(prop, prop);
    TapWorld({-4, 0, 0});
    bm->StartGame();
    EventManager::SendUnitDestroyed(1);
    ASSERT_TRUE(result->activeSelf());

    int deaths = 0;
    // Added after the scripted death above, so the counter sees just what RestartGame raises.
    // Clearing units away must not look like killing them, or the counts and the result would be
    // disturbed.
    auto token = EventManager::OnUnitDestroyed.AddCallable([&](int) { ++deaths; });
    bm->RestartGame();
    Step(1);
    EXPECT_EQ(CountNamed("UnitL(Clone)") + CountNamed("UnitR(Clone)"), 0);
    EXPECT_EQ(CountNamed("Sword") + CountNamed("Helmet"), 0);
    EXPECT_EQ(CountNamed("Crate(Clone)"), 1);
    EXPECT_EQ(deaths, 0) << "a restart raises no deaths";
    EXPECT_TRUE(start->activeSelf());
    EXPECT_TRUE(choice->activeSelf());
    EXPECT_FALSE(result->activeSelf());
    EXPECT_FALSE(GameManager::zombieMode);
    EXPECT_EQ(bm->leftTeamAmount, 0);
    EXPECT_EQ(bm->rightTeamAmount, 0);

    // The next battle has a result of its own.
    Arm();
    TapWorld({-2, 0, 0});
    Arm();
    TapWorld({2, 0, 0});
    bm->StartGame();
    // Right falls from 1 to 0 while left has 1. The panel showing again proves that the restart
    // lifted the limit of one result per battle.
    EventManager::SendUnitDestroyed(2);
    EXPECT_TRUE(result->activeSelf());
    EXPECT_EQ(resultText->text, "Left team win");

    // The log count is cumulative, and the restart after the first battle was number 1. Requests
    // come at restarts 3 and 6, so the total reads 0, 1, 1 and 2 at the four checks.
    const char* ask = "[BattleMode] Interstitial requested";
    bm->RestartGame();
    EXPECT_EQ(CountLogged(ask), 0) << "restart 2";
    bm->RestartGame();
    EXPECT_EQ(CountLogged(ask), 1) << "restart 3";
    bm->RestartGame();
    bm->RestartGame();
    EXPECT_EQ(CountLogged(ask), 1) << "restarts 4 and 5";
    bm->RestartGame();
    EXPECT_EQ(CountLogged(ask), 2) << "restart 6";
    EventManager::OnUnitDestroyed.Remove(token);
}

}  // namespace
}  // namespace vbtest
