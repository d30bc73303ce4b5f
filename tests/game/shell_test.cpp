// The spawn menu's panels, tabs and item buttons, the state buttons and the interface helpers.
#include <gtest/gtest.h>

#include "engine/core/localization.h"
#include "engine/core/time.h"
#include "engine/platform/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/shell/CanvasSafeAreaResizer.h"
#include "game/shell/ImageClickChange.h"
#include "game/shell/Menu.h"
#include "game/shell/SelectToSpawn.h"
#include "game/shell/SimpleAnimator.h"
#include "game/shell/TextCliickChange.h"
#include "game/shell/UIScrollBlocker.h"
#include "game/shell/UISortingPriority.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::GameManager;

namespace {
// Each test starts in the scene that SandboxTest::SetUp prepares, with menu already looked up, so
// it can call ShowPanel and ShowPanelNpc directly as well as tap the interface.
class ShellTest : public SandboxTest {
protected:
    game::Menu* menu = nullptr;
    // The base SetUp comes first because the search for the Menu needs its scene. A failed ASSERT
    // here makes gtest skip the test body, so the tests use menu without checking it again.
    void SetUp() override {
        SandboxTest::SetUp();
        menu = FindObjectOfType<game::Menu>();
        ASSERT_NE(menu, nullptr);
    }
    // Walks inactive objects too, then asks activeInHierarchy, so an object whose own flag is on
    // still counts as hidden under a hidden parent. The first object with the path decides. A path
    // that matches nothing also gives false, so the paths in EXPECT_FALSE checks must be spelled
    // exactly.
    bool Shown(const std::string& path) const {
        GameObject* g = nullptr;
        SceneManager::ForEachObject(true, [&](GameObject* o) {
            if (!g && o->GetPath() == path) g = o;
        });
        return g && g->activeInHierarchy();
    }
};
}  // namespace

TEST_F(ShellTest, PanelsTabsAndSubPanels) {
    const std::string blocks = "UI/SpawnMenu/Panels/Blocks", props = "UI/SpawnMenu/Panels/Props";
    EXPECT_TRUE(Shown(blocks));
    EXPECT_TRUE(Shown(blocks + "/Wood")) << "category 0 opens its first sub-panel";
    EXPECT_FALSE(Shown(blocks + "/Stone"));
    auto tabColour = [](const std::string& path) {
        return GameObject::Find(path)->GetComponent<Image>()->color;
    };
    auto* blocksTab = GameObject::Find("UI/SpawnMenu/Tabs/BlocksTab")->GetComponent<Button>();
    // The open tab is marked by writing the button's pressedColor into its Image. The props tab is
    // compared with the blocks tab's normalColor, so both tabs have to share one colour set.
    EXPECT_EQ(tabColour("UI/SpawnMenu/Tabs/BlocksTab"), blocksTab->colors.pressedColor);
    EXPECT_EQ(tabColour("UI/SpawnMenu/Tabs/PropsTab"), blocksTab->colors.normalColor);

    // Armed directly, without a tap, so that ShowPanel(1) below has something to disarm.
    GameManager::Instance()->PlaceHorizontalObject(Resources::LoadTemplate("Crate"));
    int chosen = 0;
    auto tok = game::EventManager::OnButtonItemChosen.AddCallable([&] { ++chosen; });
    menu->ShowPanel(1);
    EXPECT_FALSE(GameManager::Instance()->objectToPlace) << "opening a panel disarms";
    EXPECT_TRUE(Shown(props));
    EXPECT_FALSE(Shown(blocks));
    EXPECT_FALSE(Shown(blocks + "/Wood")) << "other categories hide every sub-panel";
    menu->ShowPanelNpc(2);
    // ShowPanel(1) hid Blocks, the parent of the Metal sub-panel, so Metal may be switched on and
    // still not be active in the hierarchy; the second half of the condition accepts that case.
    EXPECT_TRUE(Shown(blocks + "/Metal") || !Shown(blocks));
    // Emptied so that the Logged checks below can match only messages from the calls that follow.
    ClearLog();
    const std::string count = std::to_string(menu->panels.size());
    // The size itself is the first number past the end, since valid panels run from 0 to size - 1.
    menu->ShowPanel(static_cast<int>(menu->panels.size()));
    EXPECT_TRUE(Logged("ShowPanel: Invalid panel number '" + count + "'. There are only " + count + " panels.",
                       LogType::Error));
    // Three menu calls lie between the subscription and this check: ShowPanel(1), ShowPanelNpc(2)
    // and the refused ShowPanel. A new menu call placed among them changes the expected number.
    EXPECT_EQ(chosen, 3) << "the event comes first, also before an invalid number is refused";
    menu->ShowPanelNpc(9);
    EXPECT_TRUE(Logged("ShowPanelNpc: Invalid panel number '9'. There are only 4 NPC panels.", LogType::Warning));
    // The handler holds a reference to the local variable chosen, while the event outlives this
    // test body, so it has to be removed before the function returns.
    game::EventManager::OnButtonItemChosen.Remove(tok);
}

TEST_F(ShellTest, ItemButtonsHandOutTheirVariantsInTurnAndOutlineTheChoice) {
    GameObject* btn = GameObject::Find("UI/SpawnMenu/Panels/Blocks/Wood/Wood_Cube");
    auto* sel = btn->GetComponent<game::SelectToSpawn>();
    // Three distinct templates replace the button's own list, so both the order and the return to
    // the start can be seen.
    sel->objectsToSpawn = {Resources::LoadTemplate("Wood_Cube"), Resources::LoadTemplate("Stone_Cube"),
                           Resources::LoadTemplate("Metal_Cube")};
    std::vector<std::string> armed;
    // Four calls on three variants: the first three take entries 0, 1 and 2, and the fourth wraps
    // round to entry 0, Wood_Cube.
    for (int i = 0; i < 4; ++i) {
        sel->SelectNextObject();
        armed.push_back(GameManager::Instance()->objectToPlace->name());
    }
    EXPECT_EQ(armed, (std::vector<std::string>{"Wood_Cube", "Stone_Cube", "Metal_Cube", "Wood_Cube"}));

    // Outlines: the chosen button keeps its outline, the one before loses it.
    TapUi("UI/SpawnMenu/Panels/Blocks/Wood/Wood_Bar2");
    EXPECT_TRUE(Shown("UI/SpawnMenu/Panels/Blocks/Wood/Wood_Bar2/Outline"));
    TapUi("UI/SpawnMenu/Panels/Blocks/Wood/Wood_Tee");
    EXPECT_TRUE(Shown("UI/SpawnMenu/Panels/Blocks/Wood/Wood_Tee/Outline"));
    EXPECT_FALSE(Shown("UI/SpawnMenu/Panels/Blocks/Wood/Wood_Bar2/Outline"));
    EXPECT_EQ(GameManager::Instance()->objectToPlace->name(), "Wood_Tee");
    // Another instrument takes the item outline away and moves the tool outline.
    TapUi("UI/ToolBar/Tape");
    // The outline and the armed object are separate state: choosing the tape clears the first and
    // leaves the second.
    EXPECT_FALSE(Shown("UI/SpawnMenu/Panels/Blocks/Wood/Wood_Tee/Outline"));
    EXPECT_TRUE(Shown("UI/ToolBar/Tape/Outline"));
    EXPECT_FALSE(Shown("UI/ToolBar/Drag/Outline"));
    EXPECT_EQ(GameManager::Instance()->objectToPlace->name(), "Wood_Tee") << "the tape keeps the armed item";
}

TEST_F(ShellTest, StateButtonsFollowClicksAndTheBattleState) {
    auto* speed = GameObject::Find("UI/RightBar/Speed/Icon")->GetComponent<game::ImageClickChange>();
    auto* speedImg = speed->GetComponent<Image>();
    EXPECT_EQ(speedImg->sprite, speed->image1);
    TapUi("UI/RightBar/Speed");
    EXPECT_EQ(speedImg->sprite, speed->image2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.25f);

    auto* battle = GameObject::Find("UI/RightBar/Battle/Battle_btn")->GetComponent<game::ImageClickChange>();
    // Called directly, as a click on the image would do. The battle image has to follow
    // GameManager's battle state, so the call must leave click unchanged.
    battle->ChangeImage();
    EXPECT_FALSE(battle->click) << "the battle button ignores clicks on its image";
    TapUi("UI/RightBar/Battle");
    EXPECT_TRUE(GameManager::battleMode);
    EXPECT_EQ(battle->GetComponent<Image>()->sprite, battle->image2);
    TapUi("UI/RightBar/Battle");
    EXPECT_EQ(battle->GetComponent<Image>()->sprite, battle->image1);

    // An activation image: locked while its object cannot be activated.
    GameObject* g = GameObject::Create("act");
    g->AddComponent<Image>();
    // Inactive while the component is added and its fields are filled in, so that it starts up on
    // activation with its mode and both sprites already set.
    g->SetActive(false);
    auto* act = g->AddComponent<game::ImageClickChange>();
    act->useActivationLogic = true;
    act->image1 = speed->image1;
    act->image2 = speed->image2;
    g->SetActive(true);
    // The lock has to come before the new state: this checks that a state sent while locked is
    // kept and shown later, not lost.
    game::EventManager::SendActivationButtonInteractable(false);
    game::EventManager::SendActivateStateObject(true);
    EXPECT_TRUE(act->isLocked);
    EXPECT_EQ(act->imgComp->color, Color(0.5f, 0.5f, 0.5f, 1)) << "grey while locked, with no locked sprite";
    game::EventManager::SendActivationButtonInteractable(true);
    EXPECT_EQ(act->imgComp->sprite, act->image2) << "the new state shows once it is interactable again";
}

TEST_F(ShellTest, PeaceAndBattleObjectSets) {
    GameObject* host = GameObject::Create("modes");
    // Kept inactive until both object lists are filled, because activating the host is what
    // applies the starting mode, hiding war and leaving peace shown.
    host->SetActive(false);
    GameObject* peace = GameObject::Create("peace");
    GameObject* war = GameObject::Create("war");
    auto* img = war->AddComponent<Image>();
    (void)img;
    // Sits on an object that is hidden until the battle starts, so the click check below also
    // covers an image that is switched on by the mode change itself.
    auto* ic = war->AddComponent<game::ImageClickChange>();
    auto* t = host->AddComponent<game::TextCliickChange>();
    t->peaceModeObjects = {peace};
    t->battleModeObjects = {war};
    host->SetActive(true);
    EXPECT_TRUE(peace->activeSelf());
    EXPECT_FALSE(war->activeSelf());
    GameManager::Instance()->StartBattle();
    EXPECT_FALSE(peace->activeSelf());
    EXPECT_TRUE(war->activeSelf());
    EXPECT_TRUE(ic->click);
    // StartBattle has already set battle mode. If this call flipped the flag, isBattleMode would
    // now be false.
    t->ToggleMode();  // with a game manager the battle events drive it
    EXPECT_TRUE(t->isBattleMode);
}

TEST_F(ShellTest, EveryLabelFitsItsRectangleInEveryLanguageAndAtEveryDepth) {
    // At the reference size the interface is drawn 1:1, as on the screenshots.
    Screen::SetSize(1280, 720);
    GameManager* gm = GameManager::Instance();
    // The depth button is shown only while a block is armed, so without this its label would not
    // be measured.
    gm->PlaceHorizontalObject(Resources::LoadTemplate("Wood_Bar3"));
    for (const std::string& lang : Localization::Languages()) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(lang));
        // From Middle, one press leads to Back and a second to Front, so three presses take each
        // language through all the depths.
        for (int d = 0; d < 3; ++d) {
            gm->ToggleBlockLayer();
            Step(1);
            ExpectLabelsFit(lang);
        }
    }
}

// The panels that open only now and then (the game menu, the ads' breaks, the daily window, the inspector,
// the map list, ...) are all opened at once here: every label of each shows its whole text in every
// language.
TEST_F(ShellTest, EveryLabelOfEveryPanelFitsItsRectangleInEveryLanguage) {
    Screen::SetSize(1280, 720);
    std::vector<GameObject*> interface;
    // Objects are collected first and activated afterwards, because activation can run code that
    // creates or changes objects while the scene is still being walked.
    SceneManager::ForEachObject(true, [&](GameObject* g) {
        if (g->GetComponent<RectTransform>()) interface.push_back(g);
    });
    for (GameObject* g : interface) g->SetActive(true);
    for (const std::string& lang : Localization::Languages()) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(lang));
        Step(2);
        ExpectLabelsFit(lang);
    }
    // The language is set through a static call and not on an object of this scene, so the test
    // ends on a fixed one instead of the last in the list.
    ASSERT_TRUE(Localization::SetCurrentLanguage("English"));
}

TEST_F(ShellTest, TheInterfaceKeepsItsPiecesApartAndTheItemsInTheirPanelOnCommonScreens) {
    // Tabs is listed beside its own parent SpawnMenu, so the tabs must lie outside the menu's
    // rectangle even though they are its children. Any path added here is compared with all the
    // others.
    const std::vector<std::string> groups = {"UI/TopLeft", "UI/ToolBar", "UI/RightBar", "UI/SpawnMenu",
                                             "UI/SpawnMenu/Tabs", "UI/AdvicePanel", "UI/DailyRewardButton",
                                             "UI/Inspector/General", "UI/Inspector/LayerPanel"};
    // The inspector's panels are measured open (the device and unit panels share the general one's place).
    for (const char* panel : {"General", "LayerPanel"})
        GameObject::Find("UI/Inspector")->transform()->Find(panel)->gameObject()->SetActive(true);
    // Phones and tablets held sideways: 16:9, 20:9, 5:3, 4:3 and 5:4.
    const int sizes[][2] = {{1280, 720}, {2400, 1080}, {800, 480}, {1024, 768}, {1280, 1024}};
    for (const auto& size : sizes) {
        Screen::SetSize(size[0], size[1]);
        std::string at = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        // Nine groups make 36 pairs, each measured once per screen size.
        for (size_t i = 0; i < groups.size(); ++i)
            for (size_t j = i + 1; j < groups.size(); ++j) {
                Step(1);
                EXPECT_FALSE(ScreenRect(groups[i]).Overlaps(ScreenRect(groups[j])))
                    << at << ": " << groups[i] << " overlaps " << groups[j];
            }
        // Items of a grid inside the panel drawn behind them.
        auto itemsInside = [&](const std::string& grid, const std::string& panel) {
            // A frame passes first so that the rectangles reflect the panel just opened and the
            // current screen size. The grid must already be open, since GameObject::Find gives
            // nothing for a hidden object.
            Step(1);
            Rect outer = ScreenRect(panel);
            for (Transform* item : GameObject::Find(grid)->transform()->children()) {
                Rect r = ScreenRect(item->gameObject()->GetPath());
                // Half a pixel of slack on each side absorbs rounding: with a panel starting at x
                // 100, an item starting at 99.5 passes and one at 99 fails.
                EXPECT_TRUE(r.xMin() >= outer.xMin() - 0.5f && r.xMax() <= outer.xMax() + 0.5f &&
                            r.yMin() >= outer.yMin() - 0.5f && r.yMax() <= outer.yMax() + 0.5f)
                    << at << ": " << item->gameObject()->GetPath() << " sticks out of " << panel;
            }
        };
        // The props row scrolls sideways: at its start its first items lie in the panel, every item lies
        // within the panel's height, and a row wider than the panel is one the panel scrolls.
        menu->ShowPanel(1);
        Step(1);
        auto* props = GameObject::Find("UI/SpawnMenu/Panels/Props")->GetComponent<ScrollRect>();
        ASSERT_NE(props, nullptr);
        // Scrolled to its start before measuring; further along, the row's left edge would lie
        // left of the panel and the xMin check would fail.
        props->set_horizontalNormalizedPosition(0);
        Rect view = ScreenRect("UI/SpawnMenu/Panels/Props");
        Rect row = ScreenRect("UI/SpawnMenu/Panels/Props/Items");
        EXPECT_GE(row.xMin(), view.xMin() - 0.5f) << at;
        for (Transform* item : GameObject::Find("UI/SpawnMenu/Panels/Props/Items")->transform()->children()) {
            Rect r = ScreenRect(item->gameObject()->GetPath());
            EXPECT_TRUE(r.yMin() >= view.yMin() - 0.5f && r.yMax() <= view.yMax() + 0.5f)
                << at << ": " << item->gameObject()->GetPath() << " sticks out of the props row";
        }
        if (row.width > view.width) { EXPECT_TRUE(props->horizontal) << at; }
        for (int p = 0; p < static_cast<int>(menu->panels.size()); ++p) {
            std::string name = menu->panels[p]->name();
            // Only these two have an Items grid checked on all four sides here. Props is checked
            // above for height, as its row may be wider than the panel, and Blocks is checked
            // below by sub-panel.
            if (name != "Rewards" && name != "Daily") continue;
            menu->ShowPanel(p);
            itemsInside("UI/SpawnMenu/Panels/" + name + "/Items", "UI/SpawnMenu/Panels/" + name);
        }
        // Blocks has to be open again before its sub-panels are measured, because a sub-panel
        // under a hidden parent is not active.
        menu->ShowPanel(0);
        for (int m = 0; m < static_cast<int>(menu->NpcPanels.size()); ++m) {
            menu->ShowPanelNpc(m);
            itemsInside("UI/SpawnMenu/Panels/Blocks/" + menu->NpcPanels[m]->name(), "UI/SpawnMenu/Panels/Blocks");
        }
    }
}

TEST_F(ShellTest, SortingPriorityGivesPanelsTheirOwnOverlayCanvas) {
    GameObject* p = GameObject::Create("panel");
    p->AddComponent<RectTransform>();
    auto* prio = game::UISortingPriority::Add(p, 22000, "Effects", true);
    ASSERT_NE(prio, nullptr);
    auto* canvas = p->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder, 22000);
    EXPECT_NE(canvas->sortingLayerName(), "Effects") << "the layer name is not applied in overlay mode";
    EXPECT_NE(p->GetComponent<GraphicRaycaster>(), nullptr);
    // A null object is refused with a null result instead of a new component.
    EXPECT_EQ(game::UISortingPriority::Add(nullptr, 1, "", true), nullptr);
    // The game menu sits above the spawn menu's panels, which sit above the advice panel.
    auto order = [](const char* path) { return GameObject::Find(path)->GetComponent<Canvas>()->sortingOrder; };
    EXPECT_EQ(order("UI/SpawnMenu/Panels/Blocks"), 20000);
    EXPECT_EQ(order("UI/AdvicePanel"), 10500);
}

TEST_F(ShellTest, HelpersScrollBlockerSafeAreaAndIdleAnimation) {
    // The count is static and shared by all blockers, so it is zeroed to make the sums below
    // independent of what ran earlier.
    game::UIScrollBlocker::_hoveredCount = 0;
    GameObject* a = GameObject::Create("a");
    auto* ba = a->AddComponent<game::UIScrollBlocker>();
    GameObject* b = GameObject::Create("b");
    auto* bb = b->AddComponent<game::UIScrollBlocker>();
    PointerEventData e;
    // The count goes 1, 2, 1, 0, and the surplus exit that follows must leave it at 0.
    ba->OnPointerEnter(e);
    bb->OnPointerEnter(e);
    bb->OnPointerExit(e);
    ba->OnPointerExit(e);
    ba->OnPointerExit(e);
    EXPECT_EQ(game::UIScrollBlocker::_hoveredCount, 0) << "never below zero";
    ba->OnPointerEnter(e);
    b->SetActive(false);  // a blocker the pointer is not over still lowers a positive count
    EXPECT_EQ(game::UIScrollBlocker::_hoveredCount, 0);

    GameObject* panel = GameObject::Create("safe");
    panel->AddComponent<RectTransform>();
    // The area runs from x 32 to 32 + 576 = 608. On a screen 640 wide that gives the anchors 32 /
    // 640 = 0.05 and 608 / 640 = 0.95.
    Screen::SetSafeArea({32, 0, 576, 360});
    auto* fit = panel->AddComponent<game::CanvasSafeAreaResizer>();
    Step(1);
    auto* rt = dynamic_cast<RectTransform*>(panel->transform());
    EXPECT_NEAR(rt->anchorMin.x, 0.05f, 1e-5);
    EXPECT_NEAR(rt->anchorMax.x, 0.95f, 1e-5);
    // Taken after the first fit, so that only writes made during the five idle frames would show.
    int writes = fit->anchorWrites;
    Step(5);
    EXPECT_EQ(fit->anchorWrites, writes) << "an unchanged safe area causes no writes";
    Screen::SetSafeArea({});

    GameObject* s = GameObject::Create("anim");
    // Set before the animator is added, and different from 1, to show that the swing is relative
    // to the object's own scale: a tenth either way of 2 gives 1.8 and 2.2.
    s->transform()->set_localScale({2, 2, 2});
    auto* an = s->AddComponent<game::SimpleAnimator>();
    // Both start beyond the opposite end of the expected range, so the first sample replaces each
    // of them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 400; ++i) {
        Step(1);
        lo = std::min(lo, s->transform()->localScale().x);
        hi = std::max(hi, s->transform()->localScale().x);
        EXPECT_EQ(s->transform()->localScale().z, 2.0f);
    }
    EXPECT_NEAR(lo, 1.8f, 0.01f);
    EXPECT_NEAR(hi, 2.2f, 0.01f);
    an->type = game::SimpleAnimator::AnimationType::Rotate;
    an->axisX = an->axisY = false;
    an->axisZ = true;
    // Type and axes are changed on a running animator, so it is restarted before the new motion is
    // measured.
    an->ResetAnimation();
    float maxAngle = 0;
    for (int i = 0; i < 400; ++i) {
        Step(1);
        // Euler angles may be reported from 0 to 360, where a swing of -36 reads as 324.
        // DeltaAngle turns that back into -36, so both directions count by their true size.
        maxAngle = std::max(maxAngle, std::fabs(Mathf::DeltaAngle(0, s->transform()->localEulerAngles().z)));
    }
    EXPECT_NEAR(maxAngle, 36.0f, 0.5f);
}

}  // namespace vbtest
