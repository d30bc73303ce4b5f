// Pointer hits and pointer events: which element is on top, and what presses and releases cause.
#include <string>
#include <vector>

#include "engine/core/registration.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "ui_fixture.h"

using namespace vb;

namespace {

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
    std::vector<std::string> out;
    for (const RaycastResult& r : hits) out.push_back(r.gameObject ? r.gameObject->name() : "?");
    return out;
}

class EventTest : public uitest::UITest {};

TEST_F(EventTest, RaycastOrdersCanvasesBySortingLayerOrderAndHierarchy) {
    MakeEventSystem();
    Canvas* low = MakeCanvas("Low", 5);
    Canvas* high = MakeCanvas("High", 10);
    Canvas* front = MakeCanvas("FrontLayer0", 0);
    front->set_sortingLayerName("FrontLayer");
    Canvas* back = MakeCanvas("BackLayer99", 99);
    back->set_sortingLayerName("BackLayer");
    MakeImage("low-a", low->transform(), {}, {100, 100});
    MakeImage("low-b", low->transform(), {}, {100, 100});  // later sibling: drawn over low-a
    MakeImage("high", high->transform(), {}, {100, 100});
    MakeImage("front", front->transform(), {}, {100, 100});
    MakeImage("back", back->transform(), {}, {100, 100});
    Image* ignored = MakeImage("not-a-target", high->transform(), {}, {100, 100});
    ignored->raycastTarget = false;
    MakeImage("elsewhere", high->transform(), {300, 0}, {50, 50});

    // A nested overlay canvas draws at its own order even inside the low canvas; without a raycaster
    // of its own its graphics take no pointer events.
    Canvas* nested = MakeCanvas("Nested", 20, RenderMode::ScreenSpaceOverlay, low->transform());
    MakeImage("nested", nested->transform(), {}, {100, 100});
    Canvas* deaf = MakeCanvas("Deaf", 30, RenderMode::ScreenSpaceOverlay, low->transform(), false);
    MakeImage("deaf", deaf->transform(), {}, {100, 100});

    Step();
    auto hits = EventSystem::current()->RaycastAll(Center());
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"front", "nested", "high", "low-b", "low-a", "back"}));
    EXPECT_TRUE(EventSystem::current()->RaycastAll(Center({500, 0})).empty());
    EXPECT_EQ(Names(EventSystem::current()->RaycastAll(Center({310, 10}))), std::vector<std::string>{"elsewhere"});
}

TEST_F(EventTest, OverlayCanvasesAreAboveCameraCanvases) {
    MakeEventSystem();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    camGo->transform()->set_position({0, 0, -10});
    Camera* cam = camGo->AddComponent<Camera>();
    Canvas* camCanvas = MakeCanvas("CameraCanvas", 1000, RenderMode::ScreenSpaceCamera);
    camCanvas->worldCamera = cam;
    camCanvas->planeDistance = 5;
    Canvas* overlay = MakeCanvas("Overlay", -5);
    MakeImage("in-camera", camCanvas->transform(), {}, {200, 200});
    MakeImage("overlay", overlay->transform(), {}, {100, 100});
    Step();
    EXPECT_EQ(Names(EventSystem::current()->RaycastAll(Center())), (std::vector<std::string>{"overlay", "in-camera"}));
    // The camera canvas fills the camera's view: its element sits at the screen centre, 200 px wide.
    EXPECT_EQ(Names(EventSystem::current()->RaycastAll(Center({90, 0}))), std::vector<std::string>{"in-camera"});
    EXPECT_TRUE(EventSystem::current()->RaycastAll(Center({110, 0})).empty());
}

struct ClickCounter {
    int clicks = 0;
};

TEST_F(EventTest, ClickThroughInjectedInput) {
    MakeEventSystem();
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Image* img = MakeImage("Button", canvas->transform(), {100, 50}, {160, 60});
    auto* button = img->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Vector2 on = Center({100, 50}), off = Center({-300, -200});
    Step();

    Click(on);
    EXPECT_EQ(clicks, 1);

    // A release elsewhere, or a press that started elsewhere, is no click.
    Press(on);
    Release(off);
    Press(off);
    Release(on);
    EXPECT_EQ(clicks, 1);

    // While held, the pressed colour tints the button's graphic; released over it, the highlight.
    Press(on);
    RunFor(0.2);
    EXPECT_EQ(img->currentTint(), button->colors.pressedColor);
    Release(on);
    EXPECT_EQ(clicks, 2);
    RunFor(0.2);
    EXPECT_EQ(img->currentTint(), button->colors.highlightedColor);

    button->set_interactable(false);
    Click(on);
    EXPECT_EQ(clicks, 2);
    RunFor(0.2);
    EXPECT_EQ(img->currentTint(), button->colors.disabledColor);
    button->set_interactable(true);

    // A click on an element above the button goes to that element, not to the button.
    MakeImage("Cover", canvas->transform(), {100, 50}, {40, 40});
    Step();
    Click(on);
    EXPECT_EQ(clicks, 2);
    Click(on + Vector2(60, 0));
    EXPECT_EQ(clicks, 3);
}

// Records the pointer events it receives.
class Probe : public Behaviour, public IPointerEnterHandler, public IPointerExitHandler, public IPointerDownHandler,
              public IPointerUpHandler, public IPointerClickHandler {
    VB_COMPONENT(Probe, Behaviour)
public:
    std::vector<std::string> log;
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData& e) override { log.push_back("click " + std::to_string(e.pointerId)); }
};

TEST_F(EventTest, EnterExitAndPointerOverInterface) {
    EventSystem* es = MakeEventSystem()->GetComponent<EventSystem>();
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Image* panel = MakeImage("Panel", canvas->transform(), {}, {400, 400});
    Image* child = MakeImage("Child", panel->transform(), {}, {100, 100});
    auto* onPanel = panel->gameObject()->AddComponent<Probe>();
    auto* onChild = child->gameObject()->AddComponent<Probe>();
    Step();

    MoveTo(Center({150, 0}));  // over the panel only
    EXPECT_TRUE(es->IsPointerOverGameObject());
    MoveTo(Center());          // into the child: the panel stays entered
    MoveTo(Center({500, 0}));  // off everything
    EXPECT_FALSE(es->IsPointerOverGameObject());
    EXPECT_EQ(onPanel->log, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(onChild->log, (std::vector<std::string>{"enter", "exit"}));

    // The child handles down/up/click itself; the panel gets nothing of them.
    onPanel->log.clear();
    onChild->log.clear();
    MoveTo(Center());
    Click(Center());
    EXPECT_EQ(onChild->log, (std::vector<std::string>{"enter", "down", "up", "click -1"}));
    EXPECT_EQ(onPanel->log, std::vector<std::string>{"enter"});

    // A finger: pointer id = finger id, entered at the press and left at the release.
    onChild->log.clear();
    MoveTo(Center({500, 0}));
    onChild->log.clear();
    Input::InjectTouch(3, TouchPhase::Began, Center());
    Step();
    EXPECT_TRUE(es->IsPointerOverGameObject(3));
    EXPECT_TRUE(es->IsPointerOverGameObject());  // -1 follows the first finger on a touch screen
    Input::InjectTouch(3, TouchPhase::Ended, Center());
    Step();
    EXPECT_EQ(onChild->log, (std::vector<std::string>{"enter", "down", "up", "click 3", "exit"}));
}

}  // namespace

VB_REGISTER(Probe);
