// The object inspector on the real sandbox scene, driven by taps: the panel each kind of object gets
// and the state it is told, picking (nearest, newest on a tie, never a block, never through the
// interface), the freeze, size, depth and team buttons, the activate button of every device, the
// selection of placed objects, and panels that close when their object is gone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/localization.h"
#include "engine/core/resources.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/Battle/RagdollUnit.h"
#include "game/Objects/Bomb.h"
#include "game/Objects/CarEngine.h"
#include "game/Objects/Dynamite.h"
#include "game/Objects/ElectroMagnet.h"
#include "game/Objects/Grenade.h"
#include "game/Objects/Gun.h"
#include "game/Objects/JetEngine.h"
#include "game/Objects/Mine.h"
#include "game/Objects/Missile.h"
#include "game/Objects/Property.h"
#include "game/Objects/PropellerEngine.h"
#include "game/Objects/Props_DayNight.h"
#include "game/Objects/RocketEngine.h"
#include "game/Objects/WaterGun.h"
#include "game/ProjectNames.h"
#include "game/world/Arrow.h"
#include "game/world/EventManager.h"
#include "game/world/GameManager.h"
#include "tests/game/unit_fixture.h"

namespace vbtest {
using namespace vb;
using namespace game;

namespace {
constexpr const char* kRoot = "UI/Inspector";

class InspectorTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        TapUi("UI/AdvicePanel/Ok");
        EventManager::OnFreezeStateObject.AddCallable([this](bool v) { frozen.push_back(v); });
        EventManager::OnActivateStateObject.AddCallable([this](bool v) { activated.push_back(v); });
        EventManager::OnActivationButtonInteractable.AddCallable([this](bool v) { interactable.push_back(v); });
        EventManager::OnObjectNameText.AddCallable([this](const std::string& n) { names.push_back(n); });
    }
    void ClearEvents() {
        frozen.clear();
        activated.clear();
        interactable.clear();
        names.clear();
    }
    static Property* Inspector() { return GameObject::Find(kRoot)->GetComponent<Property>(); }
    // The one panel shown (-1 none); fails when several are.
    static int ShownPanel() {
        int shown = -1;
        auto& panels = Inspector()->panels;
        for (int i = 0; i < static_cast<int>(panels.size()); ++i) {
            if (!panels[i]->activeSelf()) continue;
            EXPECT_EQ(shown, -1) << "two panels shown";
            shown = i;
        }
        return shown;
    }
    // An object of the inspector by its path from the inspector's root, shown or not.
    static GameObject* Widget(const std::string& path) {
        Transform* t = GameObject::Find(kRoot)->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    static bool Shown(const std::string& path) { return Widget(path)->activeInHierarchy(); }
    static GameObject* Followed() { return Inspector()->arrow->followedObject.get(); }
    static bool PointerShown() { return Inspector()->arrow->GetComponent<SpriteRenderer>()->enabled(); }
    void TapButton(const std::string& path) { TapUi(std::string(kRoot) + "/" + path); }

    // A body that stays where it is put (no gravity), a unit square, carrying `T`.
    template <class T>
    static T* Floating(Vector3 at, const char* name = nullptr) {
        GameObject* g = GameObject::Create(name ? name : T::StaticType().name.c_str());
        g->set_tag(Tag::Object);
        g->transform()->set_position(at);
        g->AddComponent<Rigidbody2D>()->set_gravityScale(0);
        g->AddComponent<BoxCollider2D>();
        g->AddComponent<SpriteRenderer>();
        T* t = g->template AddComponent<T>();
        t->objectName = name ? name : T::StaticType().name;
        return t;
    }
    static GameObject* Crate(Vector3 at) {
        return Instantiate(Resources::LoadTemplate("Crate"), at, Quaternion::identity());
    }

    std::vector<bool> frozen, activated, interactable;
    std::vector<std::string> names;
};
}  // namespace

TEST_F(InspectorTest, ADeviceGetsTheDevicePanelAndItsActivateButtonSwitchesIt) {
    auto activateImage = [] { return GameObject::Find(std::string(kRoot) + "/Device/Buttons/Activate")->GetComponent<Image>(); };
    auto onSprite = Resources::Load<Sprite>("inspector_activate_on");
    auto offSprite = Resources::Load<Sprite>("inspector_activate_off");
    struct Case {
        const char* kind;
        std::function<ObjectA*()> make;
        std::function<bool(ObjectA*)> launch;
    };
    auto of = [](auto* t) { return static_cast<ObjectA*>(t); };
    std::vector<Case> cases = {
        {"rocket engine", [&] { return of(Floating<RocketEngine>({1, 1, 0})); },
         [](ObjectA* o) { return o->GetComponent<RocketEngine>()->launch; }},
        {"propeller", [&] { return of(Floating<PropellerEngine>({1, 1, 0})); },
         [](ObjectA* o) { return o->GetComponent<PropellerEngine>()->launch; }},
        {"jet engine", [&] { return of(Floating<JetEngine>({1, 1, 0})); },
         [](ObjectA* o) { return o->GetComponent<JetEngine>()->launch; }},
        {"car engine", [&] { return of(Floating<CarEngine>({1, 1, 0})); },
         [](ObjectA* o) { return o->GetComponent<CarEngine>()->launch; }},
        {"water gun", [&] { return of(Floating<WaterGun>({1, 1, 0})); },
         [](ObjectA* o) { return o->GetComponent<WaterGun>()->launch; }},
        {"electromagnet", [&] { return of(Floating<ElectroMagnet>({1, 1, 0})); },
         [](ObjectA* o) { return o->GetComponent<ElectroMagnet>()->launch; }},
        {"day and night prop", [&] { return of(Floating<Props_DayNight>({1, 1, 0})); },
         [](ObjectA* o) { return o->GetComponent<Props_DayNight>()->launch; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ObjectA* device = c.make();
        Step(2);
        bool before = c.launch(device);
        ClearEvents();
        TapWorld({1, 1, 0});
        EXPECT_EQ(ShownPanel(), Property::DevicePanel);
        EXPECT_EQ(Followed(), device->gameObject());
        EXPECT_EQ(frozen, std::vector<bool>{false});
        EXPECT_EQ(activated, std::vector<bool>{before});
        EXPECT_EQ(interactable, std::vector<bool>{true});
        EXPECT_EQ(activateImage()->sprite, before ? onSprite : offSprite);

        TapButton("Device/Buttons/Activate");
        EXPECT_EQ(c.launch(device), !before);
        ASSERT_FALSE(activated.empty());
        EXPECT_EQ(activated.back(), !before);
        EXPECT_EQ(activateImage()->sprite, before ? offSprite : onSprite);
        TapButton("Device/Buttons/Activate");
        EXPECT_EQ(c.launch(device), before);

        RunFor(0.1);
        EXPECT_EQ(names, std::vector<std::string>{device->objectName});
        Destroy(device->gameObject());
        Step(2);
        EXPECT_EQ(ShownPanel(), -1) << "its panel closes with it";
    }
}

TEST_F(InspectorTest, ExplosivesAreArmedFromTheActivateButtonWhichThenLocks) {
    auto activate = [] { return Widget("Device/Buttons/Activate"); };
    auto locked = Resources::Load<Sprite>("inspector_activate_locked");
    struct Case {
        const char* kind;
        std::function<ObjectA*()> make;
        std::function<bool(ObjectA*)> launch;
        bool lockedOnceArmed;  // the explosive tells the button it may no longer be pressed
    };
    // The game's own templates, held where they are put so that a missile stays in reach.
    auto placed = [](const char* name) {
        GameObject* g = Instantiate(Resources::LoadTemplate(name), Vector3{1, 1, 0}, Quaternion::identity());
        g->GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Kinematic);
        return g->GetComponent<ObjectA>();
    };
    std::vector<Case> cases = {
        {"grenade", [&] { return placed("Grenade"); }, [](ObjectA* o) { return o->GetComponent<Grenade>()->launch; },
         true},
        {"missile", [&] { return placed("Missile"); }, [](ObjectA* o) { return o->GetComponent<Missile>()->launch; },
         true},
        {"dynamite", [&] { return placed("Dynamite"); },
         [](ObjectA* o) { return o->GetComponent<Dynamite>()->launch; }, false},
        {"mine", [&] { return placed("Mine"); }, [](ObjectA* o) { return o->GetComponent<Mine>()->launch; }, false},
        {"pistol", [&] { return placed("Pistol"); }, [](ObjectA* o) { return o->GetComponent<Gun>()->launch; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        ObjectA* armed = c.make();
        ASSERT_NE(armed, nullptr);
        Step(2);
        ClearEvents();
        TapWorld({1, 1, 0});
        ASSERT_EQ(ShownPanel(), Property::DevicePanel);
        EXPECT_EQ(activated, std::vector<bool>{false});
        EXPECT_EQ(interactable, std::vector<bool>{true});
        TapButton("Device/Buttons/Activate");
        EXPECT_TRUE(c.launch(armed));
        EXPECT_EQ(activated.back(), true);
        EXPECT_EQ(activate()->GetComponent<Button>()->interactable(), !c.lockedOnceArmed);
        if (c.lockedOnceArmed) { EXPECT_EQ(activate()->GetComponent<Image>()->sprite, locked); }
        Destroy(armed->gameObject());
        Step(2);
    }

    // Selected while already lit, dynamite can no longer be put out from the inspector.
    Dynamite* lit = placed("Dynamite")->GetComponent<Dynamite>();
    lit->launch = true;
    Step(2);
    ClearEvents();
    TapWorld({1, 1, 0});
    EXPECT_EQ(activated, std::vector<bool>{true});
    EXPECT_EQ(interactable, std::vector<bool>{false});
    EXPECT_FALSE(activate()->GetComponent<Button>()->interactable());
    Destroy(lit->gameObject());
    Step(2);

    // A bomb armed from the inspector goes off at once, breaks what is near and closes its panel.
    Ref<Bomb> bomb = placed("Bomb")->GetComponent<Bomb>();
    Ref<GameObject> crate = Crate({2.2f, 1, 0});
    Step(2);
    TapWorld({1, 1, 0});
    ASSERT_EQ(Inspector()->propBB.get(), bomb.get());
    TapButton("Device/Buttons/Activate");
    Step(3);  // armed after no wait at the next frame, the bomb goes off at its next physics step
    ASSERT_TRUE(bomb && bomb->exploded());
    EXPECT_FALSE(crate) << "broken by the blast";
    EXPECT_FALSE(Widget("Device/Buttons/Activate")->GetComponent<Button>()->interactable());
    RunFor(3);  // the bomb is removed once its blast sound has played
    EXPECT_FALSE(bomb);
    EXPECT_EQ(ShownPanel(), -1);
    EXPECT_FALSE(PointerShown());
}

TEST_F(InspectorTest, AnObjectGetsTheGeneralPanelWithItsNameAWhileLater) {
    Property* inspector = Inspector();
    ASSERT_FALSE(inspector->isActive) << "the sandbox starts with the inspector closed";
    ASSERT_TRUE(Shown("OpenButton"));
    GameObject* crate = Crate({2, 0, 0});
    Step(30);
    ClearEvents();
    TapWorld(crate->transform()->position());
    EXPECT_TRUE(inspector->isActive) << "a tap on an object opens the inspector";
    EXPECT_FALSE(Shown("OpenButton"));
    EXPECT_EQ(ShownPanel(), Property::GeneralPanel);
    EXPECT_EQ(inspector->someObj.get(), crate->GetComponent<ObjectA>());
    EXPECT_EQ(Followed(), crate);
    EXPECT_TRUE(PointerShown());
    EXPECT_EQ(frozen, std::vector<bool>{false});
    EXPECT_EQ(interactable, std::vector<bool>{false});
    EXPECT_TRUE(activated.empty());
    EXPECT_TRUE(names.empty()) << "the name follows 0.05 s later";
    RunFor(0.1);
    EXPECT_EQ(names, std::vector<std::string>{"Items/Crate"});
    auto* label = GameObject::Find(std::string(kRoot) + "/General/Name")->GetComponent<Text>();
    EXPECT_EQ(label->text, "Crate") << "the name's term is shown in the player's language";
    ASSERT_TRUE(Localization::SetCurrentLanguage("Russian"));
    TapWorld(crate->transform()->position());
    RunFor(0.1);
    EXPECT_EQ(label->text, "Ящик");
    ASSERT_TRUE(Localization::SetCurrentLanguage("English"));

    // Broken, the crate takes its panel and the pointer with it at the next frame.
    Destroy(crate);
    Step(2);
    EXPECT_EQ(ShownPanel(), -1);
    EXPECT_FALSE(inspector->isObjectSelected);
    EXPECT_FALSE(PointerShown());
}

TEST_F(InspectorTest, PicksTheNearestTheNewestOnATieAndNeverABlockOrThroughTheInterface) {
    Property* inspector = Inspector();
    // Two static crates on the same spot: the one placed later wins.
    GameObject* older = Crate({0, 2, 0});
    GameObject* newer = Crate({0, 2, 0});
    for (GameObject* g : {older, newer}) g->GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    TapWorld({0, 2, 0});
    EXPECT_EQ(inspector->someObj.get(), newer->GetComponent<ObjectA>());

    // A tap beside an object but within 32 pixels of it picks it; one farther away keeps the selection.
    GameObject* side = Crate({5, 2, 0});
    side->GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    float pixelsPerUnit = ScreenOf({1, 0, 0}).x - ScreenOf({0, 0, 0}).x;
    TapWorld({5.5f + 20 / pixelsPerUnit, 2, 0});
    EXPECT_EQ(inspector->someObj.get(), side->GetComponent<ObjectA>());
    TapWorld({5.5f + 45 / pixelsPerUnit, 2, 0});
    EXPECT_EQ(inspector->someObj.get(), side->GetComponent<ObjectA>()) << "nothing in reach: the selection stays";
    TapWorld({0, 2, 0});
    EXPECT_EQ(inspector->someObj.get(), newer->GetComponent<ObjectA>());

    // A block is never inspected, even with a crate within reach; the selection stays.
    GameManager* gm = GameManager::Instance();
    gm->PlaceHorizontalObject(Resources::LoadTemplate("Wood_Cube"));
    TapWorld({7, 2, 0});
    gm->ResetObjectToPlace();
    Step(10);
    TapWorld({5.5f + 10 / pixelsPerUnit, 2, 0});  // the crate is in reach of a tap beside it...
    ASSERT_EQ(inspector->someObj.get(), side->GetComponent<ObjectA>());
    TapWorld({7, 2, 0});  // ...but a tap on the block picks nothing
    EXPECT_EQ(inspector->someObj.get(), side->GetComponent<ObjectA>());

    // A press on the inspector's panel is the panel's, whatever lies under it.
    Vector2 panel = UiPoint(std::string(kRoot) + "/General", 0.5f, 0.9f);
    Vector3 under = Camera::main()->ScreenToWorldPoint({panel.x, panel.y, 0});
    GameObject* hidden = Crate({under.x, under.y, 0});
    hidden->GetComponent<Rigidbody2D>()->set_bodyType(RigidbodyType2D::Static);
    Tap(panel);
    EXPECT_EQ(inspector->someObj.get(), side->GetComponent<ObjectA>());
}

TEST_F(InspectorTest, FreezeSizeAndDepthButtonsActOnTheSelectedObject) {
    GameObject* crate = Crate({2, 0, 0});
    Step(30);
    auto* body = crate->GetComponent<Rigidbody2D>();
    auto* obj = crate->GetComponent<ObjectA>();
    TapWorld(crate->transform()->position());
    ClearEvents();

    TapButton("General/Buttons/Freeze");
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Static);
    EXPECT_TRUE(obj->isFrozen);
    TapButton("General/Buttons/Freeze");
    EXPECT_EQ(body->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_FALSE(obj->isFrozen);
    EXPECT_EQ(frozen, (std::vector<bool>{true, false}));

    // Depth: the chooser opens under the panel and closes with the choice.
    struct Depth {
        const char* button;
        Layer layer;
        SortingLayer sorting;
    };
    for (const Depth& d : {Depth{"Back", Layer::BackBlocks, SortingLayer::BackLayer},
                           Depth{"Front", Layer::FrontBlocks, SortingLayer::FrontLayer},
                           Depth{"Middle", Layer::Default, SortingLayer::Default}}) {
        SCOPED_TRACE(d.button);
        TapButton("General/Buttons/Layer");
        ASSERT_TRUE(Shown("LayerPanel"));
        TapButton(std::string("LayerPanel/Buttons/") + d.button);
        EXPECT_EQ(crate->layer(), d.layer.number());
        EXPECT_EQ(crate->GetComponent<SpriteRenderer>()->sortingLayerName(), d.sorting.name);
        EXPECT_FALSE(Shown("LayerPanel"));
        EXPECT_EQ(ShownPanel(), Property::GeneralPanel);
    }

    // Size: each press changes the width or height by 5 %; the chooser stays until it is closed.
    TapButton("General/Buttons/Resize");
    ASSERT_TRUE(Shown("ResizePanel"));
    struct Size {
        const char* button;
        Vector3 scale;
    };
    for (const Size& s : {Size{"Wider", {1.05f, 1, 0}}, Size{"Taller", {1.05f, 1.05f, 0}},
                          Size{"Narrower", {1.05f * 0.95f, 1.05f, 0}}, Size{"Lower", {1.05f * 0.95f, 1.05f * 0.95f, 0}}}) {
        SCOPED_TRACE(s.button);
        TapButton(std::string("ResizePanel/Buttons/") + s.button);
        Vector3 scale = crate->transform()->localScale();
        EXPECT_NEAR(scale.x, s.scale.x, 1e-4f);
        EXPECT_NEAR(scale.y, s.scale.y, 1e-4f);
        EXPECT_EQ(scale.z, 0);
    }
    EXPECT_TRUE(Shown("ResizePanel"));
    TapButton("ResizePanel/Buttons/Done");
    EXPECT_FALSE(Shown("ResizePanel"));

    // The day-and-night prop keeps its size and depth; its freeze button works.
    Props_DayNight* prop = Floating<Props_DayNight>({-2, 2, 0});
    Step(2);
    TapWorld({-2, 2, 0});
    ASSERT_EQ(Inspector()->propDN.get(), prop);
    TapButton("Device/Buttons/Resize");
    TapButton("ResizePanel/Buttons/Wider");
    EXPECT_EQ(prop->transform()->localScale(), (Vector3{1, 1, 1}));
    TapButton("Device/Buttons/Layer");
    TapButton("LayerPanel/Buttons/Back");
    EXPECT_EQ(prop->gameObject()->layer(), Layer::Default.number());
    TapButton("Device/Buttons/Freeze");
    EXPECT_TRUE(prop->isFrozen);
}

TEST_F(InspectorTest, AUnitGetsTheUnitPanelItsTeamButtonsAndItClosesWhenTheUnitDies) {
    RagdollUnit* person = MakePerson(1, {2, -0.5f, 0});
    Step(10);
    ClearEvents();
    TapWorld(Part(person, "Torso")->transform()->position());
    Property* inspector = Inspector();
    EXPECT_EQ(ShownPanel(), Property::UnitPanel);
    EXPECT_EQ(inspector->propPl.get(), person);
    EXPECT_EQ(Followed(), person->gameObject()) << "the pointer follows the unit (and so its body point)";
    EXPECT_TRUE(frozen.empty() && activated.empty() && interactable.empty());
    RunFor(0.1);
    EXPECT_TRUE(names.empty()) << "units get no name";

    TapButton("Unit/Buttons/Team2");
    EXPECT_EQ(person->team, 2);
    EXPECT_EQ(person->gameObject()->layer(), Layer::Team2.number());
    EXPECT_EQ(Part(person, "Torso")->layer(), Layer::Team2.number());
    TapButton("Unit/Buttons/Team1");
    EXPECT_EQ(person->team, 1);
    EXPECT_EQ(Part(person, "Head")->layer(), Layer::Team1.number());

    bool markers = BattleUnit::globalTeamMarkerVisible;
    TapButton("Unit/Buttons/Markers");
    EXPECT_EQ(BattleUnit::globalTeamMarkerVisible, !markers);
    TapButton("Unit/Buttons/Markers");
    EXPECT_EQ(BattleUnit::globalTeamMarkerVisible, markers);

    // Freeze, depth and size are not the unit panel's; a press with their numbers changes nothing.
    inspector->PressButton(4);
    inspector->SetLayer(1);
    inspector->ResizeObject(1);
    EXPECT_EQ(Part(person, "Torso")->GetComponent<Rigidbody2D>()->bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(person->team, 1);

    Ref<GameObject> body = person->gameObject();
    person->GetDamage(1000);
    ASSERT_FALSE(person->isAlive);
    Step(1);
    EXPECT_EQ(ShownPanel(), -1) << "the panel closes though the body stays";
    EXPECT_TRUE(body);
    EXPECT_FALSE(PointerShown());
}

TEST_F(InspectorTest, PlacedObjectsAreSelectedOnlyWhileTheInspectorIsOpen) {
    Property* inspector = Inspector();
    GameManager* gm = GameManager::Instance();
    auto placed = [] {
        GameObject* last = nullptr;
        SceneManager::ForEachObject(false, [&](GameObject* g) {
            if (g->name() == "Crate(Clone)" && (!last || g->GetComponent<ObjectA>()->SpawnOrder() >
                                                         last->GetComponent<ObjectA>()->SpawnOrder()))
                last = g;
        });
        return last;
    };
    // Closed: the pointer marks the new object, nothing opens.
    TapUi("UI/SpawnMenu/Tabs/PropsTab");
    TapUi("UI/SpawnMenu/Panels/Props/Items/Crate");
    TapWorld({-3, 1, 0});
    GameObject* first = placed();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(inspector->isActive);
    EXPECT_FALSE(inspector->isObjectSelected);
    EXPECT_EQ(ShownPanel(), -1);
    EXPECT_TRUE(Shown("OpenButton"));
    EXPECT_EQ(Followed(), first);
    EXPECT_TRUE(PointerShown());

    // Opened by its button: the general panel, nothing selected.
    TapButton("OpenButton");
    EXPECT_TRUE(inspector->isActive);
    EXPECT_FALSE(inspector->isObjectSelected);
    EXPECT_EQ(ShownPanel(), Property::GeneralPanel);
    EXPECT_FALSE(Shown("OpenButton"));

    // Open: the next placed object is selected at once.
    TapWorld({3, 1, 0});
    GameObject* second = placed();
    ASSERT_NE(second, first);
    EXPECT_EQ(inspector->someObj.get(), second->GetComponent<ObjectA>());
    EXPECT_EQ(Followed(), second);

    // A placed block is passed over; a unit's root (no object of its own) only gets the pointer.
    gm->PlaceHorizontalObject(Resources::LoadTemplate("Wood_Cube"));
    TapWorld({-6, 1, 0});
    EXPECT_EQ(inspector->someObj.get(), second->GetComponent<ObjectA>());
    EXPECT_EQ(Followed(), second);
    RagdollUnit* person = MakePerson(2, {6, -0.5f, 0});
    EventManager::SendObjectSpawned(person->gameObject());
    EXPECT_EQ(Followed(), person->gameObject());
    EXPECT_EQ(inspector->someObj.get(), second->GetComponent<ObjectA>());

    // Closed again by the panel's button.
    TapButton("General/Close");
    EXPECT_FALSE(inspector->isActive);
    EXPECT_EQ(ShownPanel(), -1);
    EXPECT_TRUE(Shown("OpenButton"));
}

TEST_F(InspectorTest, AnInspectorMissingItsPanelsPointerAndCameraStillSelectsAndActs) {
    GameObject::Find(kRoot)->SetActive(false);  // the scene's own inspector is out of the way
    auto* bare = GameObject::Create("BareInspector")->AddComponent<Property>();
    bare->panels = {Ref<GameObject>(), Ref<GameObject>()};
    bare->isActive = false;
    GameObject* crate = Crate({2, 0, 0});
    Step(30);
    TapWorld(crate->transform()->position());
    EXPECT_TRUE(bare->isActive);
    ASSERT_EQ(bare->someObj.get(), crate->GetComponent<ObjectA>());
    bare->PressButton(4);
    EXPECT_TRUE(crate->GetComponent<ObjectA>()->isFrozen);
    bare->OpenMenu();
    EventManager::SendObjectSpawned(crate);  // without a pointer a placed object is left alone
    EXPECT_FALSE(bare->isObjectSelected);
    bare->CloseMenu();
    EXPECT_FALSE(bare->isActive);

    Camera::main()->gameObject()->SetActive(false);
    EXPECT_EQ(bare->PickObjectAt({320, 180}), nullptr) << "without a camera nothing is picked";
}

}  // namespace vbtest
