// Sliders, toggles, scroll views and input fields, driven by injected input.
#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace vb;

namespace {

class WidgetTest : public uitest::UITest {
protected:
    // The base set-up has to come first, as the objects made here need a running engine. Each test
    // then starts with an event system and an empty overlay canvas.
    void SetUp() override {
        UITest::SetUp();
        MakeEventSystem();
        canvas = MakeCanvas("Canvas", 0);
    }
    // A horizontal slider 200 wide centred at `pos`, with fill and handle.
    Slider* MakeSlider(Vector2 pos) {
        RectTransform* rt = MakeRect("Slider", canvas->transform(), pos, {200, 20});
        MakeImage("Background", rt, {}, {200, 20});
        auto* s = rt->gameObject()->AddComponent<Slider>();
        RectTransform* fillArea = MakeRect("Fill Area", rt, {}, {200, 20});
        // The fill has no size of its own: the slider moves its anchors within the fill area, and
        // the span between them gives the width.
        Image* fill = MakeImage("Fill", fillArea, {}, {0, 0});
        RectTransform* handleArea = MakeRect("Handle Area", rt, {}, {200, 20});
        Image* handle = MakeImage("Handle", handleArea, {}, {10, 0});
        // The slider places both parts by anchors relative to their parents, which is why each has
        // an area as wide as the track.
        s->fillRect = fill->rectTransform();
        s->handleRect = handle->rectTransform();
        return s;
    }
    Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, SliderSetValueWithoutNotificationAndByDrag) {
    Slider* s = MakeSlider({0, 0});
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    s->set_minValue(3);
    s->set_maxValue(14);
    changes.clear();  // moving the range clamps the value, which notifies

    s->SetValueWithoutNotify(10);
    EXPECT_FLOAT_EQ(s->value(), 10);
    EXPECT_TRUE(changes.empty());
    s->set_value(10);  // unchanged: no notification
    EXPECT_TRUE(changes.empty());
    s->set_value(20);  // clamped to the range
    // One notification, carrying the clamped 14 and not the 20 that was asked for.
    EXPECT_EQ(changes, std::vector<float>{14});
    // The silent setter skips the listeners but still clamps, 1 to 3, and still moves the fill,
    // here to the start of the track.
    s->SetValueWithoutNotify(1);
    EXPECT_FLOAT_EQ(s->value(), 3);
    EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0);
    s->set_wholeNumbers(true);
    changes.clear();
    // 7.6 is rounded to 8 before listeners hear of it. In the range 3 to 14 that is (8 - 3) / 11,
    // and the handle's anchor takes the same fraction.
    s->set_value(7.6f);
    EXPECT_EQ(changes, std::vector<float>{8});
    EXPECT_FLOAT_EQ(s->normalizedValue(), 5.0f / 11.0f);
    EXPECT_FLOAT_EQ(s->handleRect->anchorMin.x, 5.0f / 11.0f);
    // Switched off for the drag, where 11.25 would otherwise be rounded.
    s->set_wholeNumbers(false);

    // Pressing at three quarters of the track sets the value there; dragging follows the pointer,
    // even past the end.
    Step();
    changes.clear();
    // The track reaches from -100 to 100 around the centre, so 50 is 150 / 200 of the way along: 3
    // + 11 * 0.75 = 11.25.
    Press(Center({50, 0}));
    EXPECT_NEAR(s->value(), 3 + 11 * 0.75f, 1e-3);
    // 30 up is outside the track, which is 20 high. The drag holds on regardless and only x
    // counts.
    MoveTo(Center({-100, 30}));
    EXPECT_NEAR(s->value(), 3, 1e-3);
    MoveTo(Center({500, 0}));
    Release(Center({500, 0}));
    EXPECT_NEAR(s->value(), 14, 1e-3);
    // One change for the press and one for each move; the release at the last point adds none.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 11.25f, 1e-3);
}

TEST_F(WidgetTest, ToggleClickAndSilentSet) {
    Image* box = MakeImage("Toggle", canvas->transform(), {}, {40, 40});
    auto* t = box->gameObject()->AddComponent<Toggle>();
    Image* check = MakeImage("Checkmark", box->transform(), {}, {30, 30});
    t->graphic = check;
    // With no transition the tint changes at once, so its alpha can be read without waiting for a
    // fade.
    t->toggleTransition = ToggleTransition::None;
    std::vector<bool> changes;
    t->onValueChanged.AddListener([&](bool v) { changes.push_back(v); });
    Step();
    EXPECT_TRUE(t->isOn());
    Click(Center());
    EXPECT_FALSE(t->isOn());
    EXPECT_FLOAT_EQ(check->currentTint().a, 0);
    // The check mark comes back although no listener is told.
    t->SetIsOnWithoutNotify(true);
    EXPECT_FLOAT_EQ(check->currentTint().a, 1);
    // The toggle is already on, so this must not notify.
    t->set_isOn(true);
    Click(Center());
    // Both entries come from the clicks. A true in the list would mean that one of the two setters
    // had notified.
    EXPECT_EQ(changes, (std::vector<bool>{false, false}));
}

TEST_F(WidgetTest, ScrollViewPositionDragAndWheel) {
    // A 200 x 200 view onto a 200 x 1000 content (a vertical list).
    RectTransform* view = MakeRect("Scroll View", canvas->transform(), {}, {200, 200});
    MakeImage("Viewport", view, {}, {200, 200})->gameObject()->AddComponent<RectMask2D>();
    RectTransform* viewport = view->GetChild(0)->gameObject()->GetComponent<RectTransform>();
    RectTransform* content = MakeRect("Content", viewport, {}, {200, 1000});
    // Anchored along the viewport's top edge with the pivot at the top, the content's y tells how
    // far it has been scrolled up, 0 being the start.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    // Between stretched anchors the width is added to the parent's, so the 200 given at creation
    // has to become 0 or the content would be 400 wide.
    content->sizeDelta = {0, 1000};
    content->anchoredPosition = {0, 0};
    auto* sr = view->gameObject()->AddComponent<ScrollRect>();
    sr->content = content;
    sr->viewport = viewport;
    sr->horizontal = false;
    sr->movementType = ScrollRect::MovementType::Clamped;
    // Without inertia, and clamped, the content rests exactly where a drag leaves it, so positions
    // can be compared directly.
    sr->inertia = false;
    Image* item = MakeImage("Item", content, {}, {200, 50});
    item->rectTransform()->anchorMin = item->rectTransform()->anchorMax = {0.5f, 1};
    // Puts the item at the very top of the content, covering 50 to 100 above the screen centre.
    // Clicks at 75 therefore hit its middle.
    item->rectTransform()->anchoredPosition = {0, -25};
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Step();

    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1);  // at the top
    // The content can travel 1000 - 200 = 800: position 0 is the bottom at 800, 0.5 is 400, and 1
    // is the top at 0.
    sr->set_verticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 800);
    sr->set_verticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
    // Back to the top, so that the item lies under the next press and the drag is measured from 0.
    sr->set_verticalNormalizedPosition(1);

    // A drag starts once the pointer has moved 10 pixels; from there the content follows it. A drag
    // that starts on the item is no click.
    Press(Center({0, 75}));
    MoveTo(Center({0, 80}));
    MoveTo(Center({0, 90}));   // the drag begins here
    MoveTo(Center({0, 190}));
    Release(Center({0, 190}));
    // Counted from 90, where the drag began, to 190. The 15 pixels moved before that are not made
    // up for.
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);
    EXPECT_EQ(clicks, 0);
    // Clamped at the top.
    Press(Center({0, 0}));
    MoveTo(Center({0, -20}));
    // 280 pixels down from where this drag began would take the content from 100 to -180; clamping
    // stops it at 0.
    MoveTo(Center({0, -300}));
    Release(Center({0, -300}));
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    // The item is back under this point only because the content returned to the top.
    Click(Center({0, 75}));
    EXPECT_EQ(clicks, 1);
    // The wheel: up shows what is above (nothing here), down moves the content up.
    MoveTo(Center());
    // Two notches down. The pointer was moved over the view first, so that the wheel has a target.
    Input::InjectWheel(-2);
    Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 2 * sr->scrollSensitivity);
}

TEST_F(WidgetTest, InputFieldTypingAndEndEdit) {
    Image* bg = MakeImage("Input", canvas->transform(), {}, {300, 40});
    auto* field = bg->gameObject()->AddComponent<InputField>();
    RectTransform* textRt = MakeRect("Text", bg->transform(), {}, {280, 30});
    field->textComponent = textRt->gameObject()->AddComponent<Text>();
    RectTransform* phRt = MakeRect("Placeholder", bg->transform(), {}, {280, 30});
    auto* placeholder = phRt->gameObject()->AddComponent<Text>();
    placeholder->text = "Enter text...";
    field->placeholder = placeholder;
    // Counted in characters, not bytes: "Привет" is 6 characters but 12 bytes in UTF-8.
    field->characterLimit = 8;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](std::string v) { changes.push_back(v); });
    field->onEndEdit.AddListener([&](std::string v) { ends.push_back(v); });
    Step();
    EXPECT_TRUE(placeholder->enabled());

    Input::InjectText("Hi");  // not focused: ignored
    Step();
    EXPECT_EQ(field->text(), "");

    Click(Center());
    EXPECT_TRUE(field->isFocused());
    Input::InjectText("Привет");
    Step();
    EXPECT_EQ(field->text(), "Привет");
    EXPECT_FALSE(placeholder->enabled());
    EXPECT_EQ(field->textComponent->text, "Привет");
    // Removes one whole character of two bytes. That leaves 5, so 3 of the 5 exclamation marks
    // below still fit.
    Input::InjectKey(KeyCode::Backspace, true);
    Input::InjectKey(KeyCode::Backspace, false);
    Input::InjectText("!!!!!");  // beyond the limit of 8 characters
    Step(2);
    EXPECT_EQ(field->text(), "Приве!!!");
    Input::InjectKey(KeyCode::Return, true);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Приве!!!"});
    // Text typed without focus and characters over the limit leave no entry, while the backspace
    // has one of its own.
    EXPECT_EQ(changes, (std::vector<std::string>{"Привет", "Приве", "Приве!!!"}));

    // A click elsewhere ends the edit too.
    Click(Center());
    // The field reaches 150 to each side of the centre, so 400 is well outside it.
    Click(Center({400, 0}));
    EXPECT_FALSE(field->isFocused());
    // The second edit changed no text and is reported all the same.
    EXPECT_EQ(ends.size(), 2u);
}

}  // namespace
