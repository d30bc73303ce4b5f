// The two-team battle scene driven as a player drives it: the choice panel arms a pair, taps on the
// field place its left or right template, the start button starts the battle; the controller counts
// the deaths, names the winner once and clears the field on restart.
#include <gtest/gtest.h>

#include "engine/core/localization.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/joint2d.h"
#include "engine/render/camera.h"
#include "engine/platform/screen.h"
#include "engine/ui/localized_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/Battle/BattleMode.h"
#include "game/Battle/RagdollUnit.h"
#include "game/Objects/MeleeWeapon.h"
#include "game/ProjectNames.h"
#include "game/services/AdsManager.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "sdk/ads/HouseBannerView.h"
#include "sdk/ads/ScriptedAdMediation.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::BattleMode;
using game::EventManager;
using game::GameManager;
using game::RagdollUnit;

namespace {

// Counts the contacts that begin between its object and the parts of units of `team`.
class HitProbe : public Behaviour {
    VB_COMPONENT(HitProbe, Behaviour)
public:
    int team = 2;
    int hits = 0;
    void OnCollisionEnter2D(Collision2D& c) override {
        Transform* parent = c.collider ? c.collider->transform()->parent() : nullptr;
        auto* unit = parent ? parent->gameObject()->GetComponent<game::BattleUnit>() : nullptr;
        if (unit && unit->team == team) ++hits;
    }
};
VB_REGISTER(HitProbe);

const char* kPairs = "UI/ChoicePanel/Pairs/Items/";

class BattleSceneTest : public SandboxTest {
protected:
    const char* Scene() const override { return "Battle"; }
    void SetUp() override {
        SandboxTest::SetUp();
        bm = FindObjectOfType<BattleMode>();
        ASSERT_NE(bm, nullptr);
    }
    void Arm(const std::string& pair) { TapUi(kPairs + pair); }
    // Arms the pair and places its template at the world point (left or right by the point's side).
    GameObject* Place(const std::string& pair, Vector3 at) {
        std::vector<GameObject*> spawned;
        auto token = EventManager::OnObjectSpawned.AddCallable([&](GameObject* g) { spawned.push_back(g); });
        Arm(pair);
        TapWorld(at);
        EventManager::OnObjectSpawned.Remove(token);
        return spawned.empty() ? nullptr : spawned.back();
    }
    RagdollUnit* Person(const std::string& pair, Vector3 at) {
        GameObject* g = Place(pair, at);
        return g ? g->GetComponent<RagdollUnit>() : nullptr;
    }
    bool ResultShown() const { return GameObject::Find("UI/ResultPanel") != nullptr; }
    std::string Winner() const {
        GameObject* g = GameObject::Find("UI/ResultPanel/Winner");
        return g ? g->GetComponent<Text>()->text : std::string();
    }
    bool Shown(const char* path) const { return GameObject::Find(path) != nullptr; }
    int Alive(int team) const {
        int n = 0;
        for (auto* u : FindObjectsOfType<RagdollUnit>()) n += u->isAlive && u->team == team;
        return n;
    }

    BattleMode* bm = nullptr;
};

TEST_F(BattleSceneTest, OneArmingPlacesOneObjectOnTheHalfTappedAndCountsOnlyUnits) {
    GameObject* soldier = Place("SoldierPair", {0, 1, 0});  // x = 0 is the left half
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->name(), "Soldier_L(Clone)");
    EXPECT_NEAR(soldier->transform()->position().x, 0, 0.05);
    EXPECT_EQ(bm->leftTeamAmount, 1);
    EXPECT_FALSE(bm->objectToPlaceL) << "one arming places one object";
    TapWorld({-3, 1, 0});
    EXPECT_EQ(CountNamed("Soldier_L(Clone)"), 1);

    GameObject* robot = Place("RobotPair", {4, 1, 0});
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->name(), "Robot_R(Clone)");
    EXPECT_EQ(bm->rightTeamAmount, 1);

    // Weapons and armour are placed and announced, but not counted.
    GameObject* sword = Place("SwordPair", {5, 1, 0});
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->name(), "Sword(Clone)");
    EXPECT_EQ(bm->leftTeamAmount, 1);
    EXPECT_EQ(bm->rightTeamAmount, 1);

    // A tap on the right half with no right template places nothing and keeps the left one armed.
    bm->PlaceObjects(soldier, nullptr);
    TapWorld({3, 1, 0});
    EXPECT_TRUE(bm->objectToPlaceL);
    EXPECT_EQ(CountNamed("Soldier_L(Clone)(Clone)"), 0);
}

TEST_F(BattleSceneTest, TapsOverTheInterfaceNeverPlace) {
    Arm("BikerPair");
    ASSERT_TRUE(bm->objectToPlaceL);
    Tap(UiPoint("UI/ChoicePanel", 0.5f, 0.93f));  // the panel's hint, above the middle of the field
    TapUi("UI/StartButton");                     // over the right half
    EXPECT_FALSE(Shown("UI/StartButton")) << "the button took the tap";
    EXPECT_EQ(CountNamed("Biker_L(Clone)") + CountNamed("Biker_R(Clone)"), 0);
    EXPECT_TRUE(bm->objectToPlaceL) << "still armed for the field";
    TapWorld({-2, 1, 0});
    EXPECT_EQ(CountNamed("Biker_L(Clone)"), 1);
}

TEST_F(BattleSceneTest, DeathsCountPerSideAndTheFirstWipeOutGivesTheOnlyResult) {
    Place("FarmerPair", {-2, 1, 0});
    Place("FarmerPair", {-4, 1, 0});
    Place("AlienPair", {2, 1, 0});
    Place("AlienPair", {4, 1, 0});
    ASSERT_EQ(bm->leftTeamAmount, 2);
    ASSERT_EQ(bm->rightTeamAmount, 2);
    // The counting needs no battle: deaths before the start count too (an explosive, say).
    EventManager::SendUnitDestroyed(2);
    EventManager::SendUnitDestroyed(0);  // no side: nothing changes
    EventManager::SendUnitDestroyed(1);
    EXPECT_FALSE(ResultShown());
    EXPECT_EQ(bm->leftTeamAmount, 1);
    EXPECT_EQ(bm->rightTeamAmount, 1);
    EventManager::SendUnitDestroyed(2);
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(Winner(), "Left team win");
    // The last left unit dying afterwards (of its wounds, say) does not turn the result round.
    EventManager::SendUnitDestroyed(1);
    EXPECT_EQ(Winner(), "Left team win");
}

TEST_F(BattleSceneTest, WithNoLeftUnitTheFirstDeathNamesTheRightTeam) {
    Place("ClerkPair", {3, 1, 0});
    Place("ClerkPair", {5, 1, 0});
    EventManager::SendUnitDestroyed(2);
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(Winner(), "Right team win");
}

TEST_F(BattleSceneTest, TheStartButtonStartsTheBattleAndRestartClearsTheField) {
    RagdollUnit* left = Person("SoldierPair", {-3, 1, 0});
    RagdollUnit* right = Person("BikerPair", {3, 1, 0});
    ASSERT_TRUE(left && right);
    Place("ClubPair", {-5, 1, 0});
    Place("HelmetPair", {6, 1, 0});
    TapUi("UI/StartButton");
    EXPECT_FALSE(Shown("UI/StartButton"));
    EXPECT_FALSE(Shown("UI/ChoicePanel"));
    EXPECT_TRUE(GameManager::zombieMode);
    EXPECT_FALSE(GameManager::battleMode) << "the battle scene leaves the sandbox's flag alone";
    RunFor(1.5);
    EXPECT_TRUE(left->run || left->attack) << "the people set off on the battle event";

    EventManager::SendUnitDestroyed(1);
    ASSERT_TRUE(ResultShown());
    int deaths = 0;
    auto token = EventManager::OnUnitDestroyed.AddCallable([&](int) { ++deaths; });
    TapUi("UI/ResultPanel/RestartButton");
    Step(2);
    EXPECT_EQ(FindObjectsOfType<RagdollUnit>().size(), 0u);
    EXPECT_EQ(CountNamed("Club(Clone)") + CountNamed("KnightHelmet(Clone)"), 0);
    EXPECT_EQ(deaths, 0) << "the restart raises no deaths";
    EXPECT_TRUE(Shown("UI/StartButton"));
    EXPECT_TRUE(Shown("UI/ChoicePanel"));
    EXPECT_FALSE(ResultShown());
    EXPECT_FALSE(GameManager::zombieMode);
    EXPECT_EQ(bm->leftTeamAmount, 0);
    EXPECT_EQ(bm->rightTeamAmount, 0);
    EventManager::OnUnitDestroyed.Remove(token);

    // The next battle has a result of its own.
    Place("SoldierPair", {-3, 1, 0});
    Place("BikerPair", {3, 1, 0});
    EventManager::SendUnitDestroyed(2);
    ASSERT_TRUE(ResultShown());
    EXPECT_EQ(Winner(), "Left team win");
}

TEST_F(BattleSceneTest, EveryThirdRestartAsksForAnInterstitialWhileTheScheduledOneIsOn) {
    // The ad service that the first scene brings along, here on the scripted mediation double.
    auto* mediation = new sdk::ScriptedAdMediation();
    sdk::AdMediation::Install(std::unique_ptr<sdk::AdMediation>(mediation));
    auto* ads = GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
    ads->enableBanner = false;
    Step(2);
    auto asked = [&] { return mediation->CountCalls("ShowInterstitial"); };
    int completed = 0;
    ads->InterstitialAdCompleted.AddCallable([&] { ++completed; });
    mediation->ready[ads->interstitialAdUnitId()] = true;
    ads->SetEnableScheduledInterstitial(true);
    int expected[] = {0, 0, 1, 1, 1, 2};
    for (int i = 0; i < 6; ++i) {
        bm->RestartGame();
        mediation->ready[ads->interstitialAdUnitId()] = true;
        EXPECT_EQ(asked(), expected[i]) << "restart " << i + 1;
    }
    EXPECT_EQ(bm->battleCount, 6);
    // With the scheduled interstitial off, restarts ask for nothing.
    ads->SetEnableScheduledInterstitial(false);
    for (int i = 0; i < 3; ++i) bm->RestartGame();
    EXPECT_EQ(asked(), 2);
    EXPECT_EQ(completed, 0) << "the shown ads are still open";
}

// The whole of a battle: three people a side, one of the left ones with a sword lying in its way.
TEST_F(BattleSceneTest, AScriptedBattleEndsWithinAMinuteAndTheResultNamesTheSideLeftStanding) {
    Person("SoldierPair", {-3, 1, 0});
    Person("FarmerPair", {-5, 1, 0});
    Person("AlienPair", {-7, 1, 0});
    Person("BikerPair", {3, 1, 0});
    Person("ClerkPair", {5, 1, 0});
    Person("RobotPair", {7, 1, 0});
    Place("SwordPair", {-2, 0, 0});
    ASSERT_EQ(bm->leftTeamAmount, 3);
    ASSERT_EQ(bm->rightTeamAmount, 3);
    TapUi("UI/StartButton");
    double t0 = Time::time();
    while (!ResultShown() && Time::time() - t0 < 60) Step(10);
    ASSERT_TRUE(ResultShown()) << "no side was wiped out within a minute";
    const bool leftWon = Alive(1) > 0;
    EXPECT_EQ(Alive(leftWon ? 2 : 1), 0) << "the named side's enemies are all dead";
    EXPECT_EQ(Winner(), leftWon ? "Left team win" : "Right team win");
    EXPECT_EQ(leftWon ? bm->rightTeamAmount : bm->leftTeamAmount, 0);
    EXPECT_EQ(leftWon ? bm->leftTeamAmount : bm->rightTeamAmount, Alive(leftWon ? 1 : 2));
    // The corpses go 20 s later; the result stays as it is.
    const std::string shown = Winner();
    RunFor(21);
    EXPECT_EQ(Winner(), shown);
    EXPECT_EQ(FindObjectsOfType<RagdollUnit>().size(), static_cast<size_t>(Alive(1) + Alive(2)));
}

TEST_F(BattleSceneTest, APersonThatTouchesASwordPicksItUpAndHitsWithIt) {
    RagdollUnit* soldier = Person("SoldierPair", {-3, 1, 0});
    GameObject* sword = Place("SwordPair", {-2.2f, 0, 0});
    RagdollUnit* clerk = Person("ClerkPair", {3, 1, 0});
    ASSERT_TRUE(soldier && sword && clerk);
    auto* probe = sword->AddComponent<HitProbe>();
    RunFor(1);  // everything lands
    TapUi("UI/StartButton");
    double t0 = Time::time();
    while (!soldier->weapon && Time::time() - t0 < 10) Step(5);
    ASSERT_EQ(soldier->weapon.get(), sword->GetComponent<game::Weapon>()) << "walking over it, the soldier took it";
    EXPECT_TRUE(soldier->holdWeapon);
    EXPECT_TRUE(sword->GetComponent<game::Weapon>()->isActive);
    EXPECT_EQ(sword->layer(), game::Layer::Team1.number());
    const float before = clerk->health;
    while (probe->hits == 0 && clerk->isAlive && Time::time() - t0 < 30) Step(5);
    EXPECT_GE(probe->hits, 1) << "the sword struck the clerk";
    EXPECT_LT(clerk->health, before);
}

// The arena's walls stand just outside the view on screens of every shape: on a wide screen a person
// placed at the view's edge is inside them, finds the enemy and the battle ends; on a narrow one nobody
// walks out of sight.
TEST_F(BattleSceneTest, TheArenaWallsStandAtTheViewsEdgesOnScreensOfEveryShape) {
    auto inner = [](const char* wall, bool left) {
        Bounds b = GameObject::Find(wall)->GetComponent<Collider2D>()->bounds();
        return left ? b.max().x : b.min().x;
    };
    const int sizes[][2] = {{1280, 720}, {2400, 1080}, {1024, 768}, {1280, 1024}};
    for (const auto& size : sizes) {
        Screen::SetSize(size[0], size[1]);
        std::string at = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        Step(2);
        Camera* cam = Camera::main();
        EXPECT_NEAR(inner("WallLeft", true), cam->ViewportToWorldPoint({0, 0.5f, 0}).x, 0.02f) << at;
        EXPECT_NEAR(inner("WallRight", false), cam->ViewportToWorldPoint({1, 0.5f, 0}).x, 0.02f) << at;
    }
    Screen::SetSize(2400, 1080);
    Step(2);
    Vector3 edge = Camera::main()->ScreenToWorldPoint({30, 0, 0});
    RagdollUnit* soldier = Person("SoldierPair", {edge.x, 1.5f, 0});
    RagdollUnit* biker = Person("BikerPair", {3, 1.5f, 0});
    ASSERT_TRUE(soldier && biker);
    TapUi("UI/StartButton");
    RunFor(60);
    EXPECT_TRUE(ResultShown()) << "the soldier at the view's edge joined the fight";
    Screen::SetSize(1280, 720);
}

// Every label of the battle's panels, the result's both texts included, shows its whole text in every
// language at the size the screenshots are taken at.
TEST_F(BattleSceneTest, EveryLabelFitsItsRectangleInEveryLanguage) {
    Screen::SetSize(1280, 720);
    GameObject::Find("UI")->transform()->Find("ResultPanel")->gameObject()->SetActive(true);
    for (const std::string& lang : Localization::Languages()) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(lang));
        for (const char* term : {"Battle/LeftTeamWin", "Battle/RightTeamWin"}) {
            auto* winner = GameObject::Find("UI/ResultPanel/Winner")->GetComponent<LocalizedText>();
            winner->term = term;
            winner->Refresh();
            Step(1);
            ExpectLabelsFit(lang);
        }
    }
    ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
}

// On phones and tablets held sideways the panels and buttons keep apart, and the row of pairs stays in
// its panel: a row wider than the panel scrolls, from its first pair to its last.
TEST_F(BattleSceneTest, ThePiecesKeepApartAndEveryPairCanBeReachedOnCommonScreens) {
    auto inside = [](Rect r, Rect outer) {
        return r.xMin() >= outer.xMin() - 0.5f && r.xMax() <= outer.xMax() + 0.5f && r.yMin() >= outer.yMin() - 0.5f &&
               r.yMax() <= outer.yMax() + 0.5f;
    };
    GameObject::Find("UI")->transform()->Find("ResultPanel")->gameObject()->SetActive(true);
    const std::vector<std::string> pieces = {"UI/ChoicePanel", "UI/StartButton", "UI/SandboxButton", "UI/ResultPanel"};
    // The ad service's banner strip follows the player here from the sandbox, as the sandbox sets it:
    // 50 dp high, 8 % of the width, in the bottom-right corner (on a screen of 160 dpi, a dp a pixel).
    Screen::SetDpi(160);
    struct DpiBack {
        ~DpiBack() { Screen::SetDpi(96); }
    } dpiBack;
    sdk::HouseBannerView* banner = sdk::HouseBannerView::Create(nullptr);
    banner->position = sdk::BannerPosition::BottomRight;
    banner->adaptive = false;
    banner->SetVisible(true);
    const std::string view = "UI/ChoicePanel/Pairs";
    const int sizes[][2] = {{1280, 720}, {2400, 1080}, {800, 480}, {1024, 768}, {1280, 1024}};
    for (const auto& size : sizes) {
        Screen::SetSize(size[0], size[1]);
        std::string at = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        banner->widthDp = 0.08f * size[0] / sdk::HouseBannerView::PixelsPerDp();
        Step(1);
        for (const std::string& piece : {"UI/StartButton", "UI/ChoicePanel"})
            EXPECT_FALSE(ScreenRect(piece).Overlaps(banner->ScreenRect())) << at << ": the banner covers " << piece;
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(ScreenRect(pieces[i]).Overlaps(ScreenRect(pieces[j])))
                    << at << ": " << pieces[i] << " overlaps " << pieces[j];
        EXPECT_TRUE(inside(ScreenRect(view), ScreenRect("UI/ChoicePanel"))) << at;
        auto* scroll = GameObject::Find(view)->GetComponent<ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        const std::vector<Transform*> pairs = GameObject::Find(view + "/Items")->transform()->children();
        ASSERT_EQ(pairs.size(), 11u);
        for (float end : {0.0f, 1.0f}) {
            scroll->set_horizontalNormalizedPosition(end);
            Step(1);
            GameObject* pair = (end == 0 ? pairs.front() : pairs.back())->gameObject();
            EXPECT_TRUE(inside(ScreenRect(pair->GetPath()), ScreenRect(view)))
                << at << ": " << pair->GetPath() << " cannot be brought into the panel";
        }
        scroll->set_horizontalNormalizedPosition(0);
    }
}

}  // namespace
}  // namespace vbtest

namespace vbtest {
namespace {

using ScenePanelTest = SandboxTest;

// The sandbox's scene panel leads to the battle, and the battle's button back to the sandbox.
TEST_F(ScenePanelTest, TheSandboxsScenePanelLeadsToTheBattleAndBack) {
    TapUi("UI/AdvicePanel/Ok");
    EXPECT_FALSE(GameObject::Find("UI/ScenePanel/Panel"));
    TapUi("UI/ScenePanel/ScenesButton");
    ASSERT_TRUE(GameObject::Find("UI/ScenePanel/Panel")) << "the button opens the panel";
    TapUi("UI/ScenePanel/Panel/Close");
    EXPECT_FALSE(GameObject::Find("UI/ScenePanel/Panel"));
    TapUi("UI/ScenePanel/ScenesButton");
    TapUi("UI/ScenePanel/Panel/List/BattleScene");
    Step(3);
    ASSERT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_NE(FindObjectOfType<game::BattleMode>(), nullptr);
    TapUi("UI/SandboxButton");
    Step(3);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    EXPECT_NE(FindObjectOfType<GameManager>(), nullptr);
}

}  // namespace
}  // namespace vbtest
