// The scroll hint (a one-time sweep of the spawn menu's scroll views) and the text-visibility switch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/gameobject.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/ProjectNames.h"
#include "game/shell/UI_TextUIHide.h"
#include "game/shell/UI_scrollHint.h"
#include "game/world/PauseController.h"
#include "tests/game/game_fixture.h"

namespace vbtest {
using namespace vb;
using game::UI_scrollHint;
using game::UI_TextUIHide;

namespace {
// Gives each test a fresh canvas, builders for scroll views and hints, and the easing curve that
// the expected positions are worked out from.
class HintsTest : public GameTest {
protected:
    Canvas* canvas = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        GameObject* g = GameObject::Create("Canvas");
        canvas = g->AddComponent<Canvas>();
    }

    RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetParent(parent, false);
        auto* rt = g->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }
    // A 200 x 200 view onto content of `content` size; scrolls on the axes the content exceeds.
    ScrollRect* MakeScrollView(const std::string& name, Vector2 content, bool horizontal, bool vertical) {
        // The view and its viewport are both 200 x 200, so content 1000 long leaves 800 units of
        // travel and a normalized position of 0.4 stands for 320 of them. An axis whose content is
        // also 200 has nowhere to go.
        RectTransform* view = MakeRect(name, canvas->transform(), {200, 200});
        RectTransform* viewport = MakeRect("Viewport", view, {200, 200});
        viewport->gameObject()->AddComponent<RectMask2D>();
        RectTransform* c = MakeRect("Content", viewport, content);
        auto* sr = view->gameObject()->AddComponent<ScrollRect>();
        sr->content = c;
        sr->viewport = viewport;
        sr->horizontal = horizontal;
        sr->vertical = vertical;
        // Clamped movement without inertia keeps a view exactly where it was last put, so any
        // change the tests read comes from the hint or from the test itself.
        sr->movementType = ScrollRect::MovementType::Clamped;
        sr->inertia = false;
        return sr;
    }
    // The component is added to an active object and its fields are filled in afterwards. That
    // works because the hint only starts at its first frame, so call this before the next Step and
    // don't step in between.
    UI_scrollHint* MakeHint(std::vector<Ref<ScrollRect>> views, bool onlyOnce = true, float duration = 1.5f) {
        GameObject* g = GameObject::Create("ScrollHint");
        auto* h = g->AddComponent<UI_scrollHint>();
        h->scrollPanels = std::move(views);
        h->showOnlyOnceEver = onlyOnce;
        h->scrollDuration = duration;
        return h;
    }
    // The expected easing over t from 0 to 1: slow at both ends, with 0.25 giving about 0.156 and
    // 0.5 giving exactly 0.5.
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
};
}  // namespace

TEST_F(HintsTest, TheHintSweepsEveryViewThereAndBackTwiceOnGameTimeThenNeverAgain) {
    ScrollRect* list = MakeScrollView("List", {200, 1000}, false, true);
    ScrollRect* row = MakeScrollView("Row", {1000, 200}, true, false);
    ScrollRect* both = MakeScrollView("Both", {1000, 1000}, true, true);
    ScrollRect* gone = MakeScrollView("Gone", {200, 1000}, false, true);
    MakeHint({list, row, both, gone});
    Step(1);  // its first frame: the hint starts and waits a second of game time
    // Destroyed during the opening wait, this view leaves a dead entry in the hint's list; the
    // other three must still be swept.
    Destroy(gone->gameObject());
    // Taken right after the hint's first frame, so the one-second wait is counted from here.
    const float t0 = Time::time();
    list->set_verticalNormalizedPosition(0);
    row->set_horizontalNormalizedPosition(0);

    // In the middle of the first sweep, each view on its own axes; a pause freezes it.
    RunFor(1.0 + 0.75 - 0.01, 0.02);
    // About 1.74 s have passed, so t is 0.74 / 1.5 = 0.49 and s is also about 0.49. The curve
    // climbs by about 1 per second there, so one 0.02 s frame shifts the result by 0.02, which the
    // 0.03 tolerance covers.
    const float s = Smooth((Time::time() - t0 - 1.0f) / 1.5f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), s, 0.03f);
    EXPECT_NEAR(row->horizontalNormalizedPosition(), s, 0.03f);
    EXPECT_NEAR(both->verticalNormalizedPosition(), s, 0.03f);
    EXPECT_NEAR(both->horizontalNormalizedPosition(), s, 0.03f);
    game::PauseController::EnsureInstance()->RequestPause(game::PauseController::PauseSource::Menu);
    const float frozen = list->verticalNormalizedPosition();
    RunFor(3.0);
    // Exact equality is meant: three seconds would be enough to finish the sweep if the hint ran
    // on unscaled time.
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), frozen);
    game::PauseController::Instance()->ReleasePause(game::PauseController::PauseSource::Menu);

    // About 1 + 2 x (1.5 + 0.2 + 1.5 + 0.3) = 8 s of game time (a frame or two more for each step),
    // then the entry is stored.
    RunFor(8.0 - 1.75 - 0.1);
    EXPECT_EQ(PlayerPrefs::GetInt("UI_ScrollHintShown"), 0) << "not before the end";
    RunFor(0.5);
    EXPECT_EQ(PlayerPrefs::GetInt("UI_ScrollHintShown"), 1);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0) << "back at the start";

    // The next scene start: nothing moves.
    list->set_verticalNormalizedPosition(0.4f);
    MakeHint({list});
    RunFor(3.0);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.4f);
}

TEST_F(HintsTest, HintOptionsAndDesignerCommands) {
    ScrollRect* list = MakeScrollView("List", {200, 1000}, false, true);
    PlayerPrefs::SetInt("UI_ScrollHintShown", 1);

    // Every start, whatever the entry says, and it never writes it; a duration of 0 jumps.
    UI_scrollHint* each = MakeHint({list}, false, 0);
    Step(1);
    list->set_verticalNormalizedPosition(0.3f);
    // Just past the one-second wait and inside the 0.2 s hold at the far end. The next 0.2 s pass
    // that hold, and the check falls in the 0.3 s rest at the start, before the second sweep.
    RunFor(1.02);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1) << "a sweep of no length sets its target at once";
    RunFor(0.2);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0);
    // With no sweep time the whole run lasts 1 + 2 x (0.2 + 0.3) = 2 s, so it is over before the
    // entry is deleted.
    RunFor(2.0);
    PlayerPrefs::DeleteKey("UI_ScrollHintShown");
    EXPECT_FALSE(PlayerPrefs::HasKey("UI_ScrollHintShown"));
    Destroy(each->gameObject());

    ClearLog();
    MakeHint({});
    Step(1);
    EXPECT_TRUE(Logged("[UI_scrollHint] Список панелей пуст!", LogType::Warning));
    // A hint with nothing to sweep doesn't count as shown, so the entry stays absent.
    EXPECT_FALSE(PlayerPrefs::HasKey("UI_ScrollHintShown"));

    // The designer's commands: the test run ignores the entry; the reset deletes it.
    PlayerPrefs::SetInt("UI_ScrollHintShown", 1);
    UI_scrollHint* hint = MakeHint({list});
    Step(1);
    // With the entry set, the automatic start does nothing, so the movement checked below comes
    // from the manual run alone.
    list->set_verticalNormalizedPosition(0);
    hint->ManualTriggerTest();
    // The wait plus one full sweep, ending near the start of the hold at 1; the tolerance allows
    // for the last frame.
    RunFor(1.0 + 1.5);
    EXPECT_NEAR(list->verticalNormalizedPosition(), 1, 0.02f);
    hint->ResetShownState();
    EXPECT_FALSE(PlayerPrefs::HasKey("UI_ScrollHintShown"));
    EXPECT_TRUE(Logged("[UI_scrollHint] Состояние для 'UI_ScrollHintShown' сброшено."));
}

TEST_F(HintsTest, TextSwitchHidesEveryLabelButTaggedOnesRemembersAndAppliesAfterEachLoad) {
    auto label = [&](const std::string& name, bool keep) {
        RectTransform* rt = MakeRect(name, canvas->transform(), {100, 20});
        if (keep) rt->gameObject()->set_tag(game::Tag::TextNoHide);
        return rt->gameObject()->AddComponent<Text>();
    };
    Text* title = label("Title", false);
    Text* keep = label("Version", true);
    Text* hidden = label("Hint", false);
    hidden->gameObject()->SetActive(false);
    GameObject* toggleObject = GameObject::Create("TextToggle");
    auto* toggle = toggleObject->AddComponent<Toggle>();
    int toggleCalls = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++toggleCalls; });

    GameObject* g = GameObject::Create("TextSwitch");
    // Kept inactive while the component is added, so that the toggle is already assigned when
    // activation wakes the switch.
    g->SetActive(false);
    auto* sw = g->AddComponent<UI_TextUIHide>();
    sw->visibilityToggle = toggle;
    g->SetActive(true);
    ASSERT_EQ(UI_TextUIHide::Instance(), sw);
    EXPECT_EQ(g->scene(), SceneManager::GetPersistentScene());
    EXPECT_TRUE(sw->areTextsVisible) << "a missing entry reads as shown";

    sw->ToggleTexts();
    EXPECT_FALSE(title->enabled());
    EXPECT_FALSE(hidden->enabled()) << "inactive labels too";
    EXPECT_TRUE(keep->enabled()) << "\"TextNoHide\" labels are never touched";
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggleCalls, 0) << "the toggle follows without calling back";
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(PlayerPrefs::GetInt("TextVisible", -1), 0);
    Text* later = label("Later", false);
    EXPECT_TRUE(later->enabled()) << "labels made after the last load keep their own state";

    // Another scene: its labels are hidden too, and its own copy of the switch removes itself.
    ASSERT_TRUE(SceneManager::LoadScene(0));
    Step(2);
    std::vector<Text*> texts = FindObjectsOfType<Text>(true);
    // Without this the loop below could pass on no labels at all, and front() at the end of the
    // test needs one.
    ASSERT_FALSE(texts.empty());
    for (Text* t : texts)
        if (!t->CompareTag(game::Tag::TextNoHide)) { EXPECT_FALSE(t->enabled()) << t->gameObject()->GetPath(); }
    EXPECT_EQ(UI_TextUIHide::Instance(), sw);
    // Inactive objects are counted too, so a duplicate that was merely switched off would fail
    // here.
    EXPECT_EQ(FindObjectsOfType<UI_TextUIHide>(true).size(), 1u);

    ClearLog();
    sw->ResetVisibilitySettings();
    EXPECT_FALSE(PlayerPrefs::HasKey("TextVisible"));
    EXPECT_TRUE(sw->areTextsVisible);
    // No tag check is needed: tagged labels were never hidden, and the others have just been shown
    // again.
    for (Text* t : texts) EXPECT_TRUE(t->enabled()) << t->gameObject()->GetPath();
    EXPECT_TRUE(Logged("Text visibility settings have been reset. All texts are now enabled."));

    // A stored "hidden" is taken at creation.
    PlayerPrefs::SetInt("TextVisible", 0);
    // Immediate, because a switch still alive when the next one is created would remain the
    // instance, and the new copy would remove itself as it did after the load.
    DestroyImmediate(sw->gameObject());
    GameObject* again = GameObject::Create("TextSwitch");
    auto* sw2 = again->AddComponent<UI_TextUIHide>();
    EXPECT_FALSE(sw2->areTextsVisible);
    // Relies on the first label found being untagged, since a tagged one would stay enabled.
    EXPECT_FALSE(texts.front()->enabled());
}

}  // namespace vbtest
