// The object inspector: the player taps an object on the map and acts on it through a panel that fits
// its kind: a device or weapon is switched on and off or armed (the device panel), any object is
// frozen, resized and moved to another depth (the general panel), a fighting unit gets its team (the
// unit panel). The panel stays open while the selected object lives; the selection pointer marks it,
// and the event hub tells the interface the object's frozen and activation state, whether the activate
// button may be pressed, and its name (ObjectNameText shows it).
//
// Blocks are never inspected. A newly placed object is selected only while the inspector is open;
// otherwise the pointer just marks it.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "game/Battle/BattleUnit.h"
#include "game/Objects/Bomb.h"
#include "game/Objects/CarEngine.h"
#include "game/Objects/Dynamite.h"
#include "game/Objects/ElectroMagnet.h"
#include "game/Objects/Grenade.h"
#include "game/Objects/Gun.h"
#include "game/Objects/JetEngine.h"
#include "game/Objects/Mine.h"
#include "game/Objects/Missile.h"
#include "game/Objects/PropellerEngine.h"
#include "game/Objects/Props_DayNight.h"
#include "game/Objects/RocketEngine.h"
#include "game/Objects/WaterGun.h"
#include "game/world/Arrow.h"
#include "game/world/ObjectA.h"

namespace game {

class Property : public vb::Behaviour {
    VB_COMPONENT(Property, vb::Behaviour)
public:
    // Panel indices: the general panel, the device panel and the unit panel. The others are hidden
    // with the rest whenever a panel is chosen.
    static constexpr int GeneralPanel = 0;
    static constexpr int DevicePanel = 2;
    static constexpr int UnitPanel = 4;
    static constexpr float NameDelay = 0.05f;  // seconds of game time from a selection to its name

    // ---- designer fields ----
    std::vector<vb::Ref<vb::GameObject>> panels;
    vb::Ref<vb::GameObject> openBtn;  // opens the inspector; hidden while it is open
    vb::Ref<Arrow> arrow;             // the selection pointer
    float selectionRadiusPixels = 32; // pick radius when no collider contains the pointer
    bool isActive = true;             // the inspector is open
    VB_FIELDS(panels, openBtn, arrow, selectionRadiusPixels, isActive)

    // ---- run-time state ----
    bool isObjectSelected = false;
    vb::Ref<vb::Camera> mainCamera;
    // The selection: at most one of these is set.
    vb::Ref<BattleUnit> propPl;
    vb::Ref<RocketEngine> propRE;
    vb::Ref<PropellerEngine> propPE;
    vb::Ref<JetEngine> propJE;
    vb::Ref<CarEngine> propCE;
    vb::Ref<WaterGun> propWG;
    vb::Ref<Missile> propML;
    vb::Ref<Bomb> propBB;
    vb::Ref<Grenade> propGD;
    vb::Ref<Gun> propGN;
    vb::Ref<Dynamite> propDT;
    vb::Ref<Mine> propMN;
    vb::Ref<ElectroMagnet> propEM;
    vb::Ref<Props_DayNight> propDN;
    vb::Ref<ObjectA> someObj;

    // ---- bound to the inspector's buttons ----
    // A unit: 0 team 1, 1 team 2. Anything else: 0 the kind's activate action, 4 freeze.
    void PressButton(int num);
    // SetObjectLayer / ResizeObject on the selected object (not on a mine, day-and-night prop or unit).
    void SetLayer(int num);
    void ResizeObject(int num);
    void ToggleTeamMarker();
    void OpenMenu();
    void CloseMenu();
    VB_METHODS(PressButton, SetLayer, ResizeObject, ToggleTeamMarker, OpenMenu, CloseMenu)

    // Selects `objA` (none: nothing, and the pointer hides), choosing its kind's panel; opens the
    // inspector when it is closed.
    void SelectObject(ObjectA* objA);
    // The object under a screen point: the nearest one to the point among the colliders containing it
    // or, when none does, within selectionRadiusPixels of it; the newer one wins a tie. Blocks and
    // colliders without an ObjectA on their own object are passed over.
    ObjectA* PickObjectAt(vb::Vector2 screen);
    void ResetSelectionState();
    // Listener of EventManager::OnObjectSpawned.
    void HandleObjectSpawned(vb::GameObject* spawnedObject);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    vb::Camera* Camera();
    bool SelectionLives() const;
    // The selected object the activate and freeze buttons act on, or none (also for a unit).
    ObjectA* Selected() const;
    // The selected object that layer and size act on, or none.
    ObjectA* LayerTarget() const;
    void ShowOnly(int panel);
    void HideAllPanels();
    void Follow(vb::GameObject* g);
    void SendDeviceState(ObjectA* objA, bool launched, bool interactable);
    vb::Routine SendNameLater(std::string name);
};

}  // namespace game
