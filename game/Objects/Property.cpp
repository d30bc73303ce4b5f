/*
 * Keeps one selected object and routes the inspector's buttons to it. A press or a spawn event
 * leads to SelectObject, which clears the old selection, stores a typed reference for the first
 * matching kind, shows its panel and sends its state through EventManager. PressButton, SetLayer
 * and ResizeObject then act through those references, while Update watches them and closes the
 * panel once the target is gone. `isActive` says whether the inspector is open, `isObjectSelected`
 * whether Update has a selection to watch.
 */
#include "game/Objects/Property.h"

#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/event_system.h"
#include "game/Objects/ShootWeapon.h"
#include "game/ProjectNames.h"
#include "game/world/EventManager.h"

namespace game {
using namespace vb;

VB_REGISTER(Property);

namespace {
// Two distances closer than this count as a tie, which the newer object wins.
constexpr float kTie = 0.0001f;
}  // namespace

void Property::Awake() { mainCamera = Camera::main(); }

// Paired with OnDisable, so spawn events reach the inspector only while this component is enabled.
void Property::OnEnable() { EventManager::OnObjectSpawned.Add(this, &Property::HandleObjectSpawned); }

void Property::OnDisable() { EventManager::OnObjectSpawned.Remove(this, &Property::HandleObjectSpawned); }

// Looks the main camera up again when the cached reference is empty, for instance because there
// was none yet at Awake. Returns null while there is no main camera, and picking then finds
// nothing.
vb::Camera* Property::Camera() {
    if (!mainCamera) mainCamera = Camera::main();
    return mainCamera.get();
}

// ---- every frame ----

void Property::Update() {
    if (Input::GetMouseButtonDown(0)) {
        // A press on a button of the interface is the button's, never a pick.
        if (EventSystem* es = EventSystem::current(); es && es->IsPointerOverGameObject(-1)) return;
        Vector3 m = Input::mousePosition();
        // A press that hits no object keeps the current selection, because SelectObject is not
        // called with null here.
        if (ObjectA* picked = PickObjectAt({m.x, m.y})) SelectObject(picked);
    }
    // With no selection there is nothing to watch. This also keeps the general panel open after
    // OpenMenu, which shows it without selecting an object.
    if (!isActive || !isObjectSelected) return;
    if (SelectionLives()) return;
    // The object broke, exploded or was deleted, or the unit died: its panel closes.
    ResetSelectionState();
    // `isActive` stays true: only the panel closes, so the next object placed is still selected
    // automatically.
    HideAllPanels();
    Follow(nullptr);
}

bool Property::SelectionLives() const {
    // A dead unit's body stays on the map, but there is nothing left to set on it.
    if (BattleUnit* unit = propPl.get()) return unit->isAlive;
    return Selected() != nullptr;
}

// ---- picking ----

ObjectA* Property::PickObjectAt(Vector2 screen) {
    vb::Camera* cam = Camera();
    if (!cam) return nullptr;
    Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    Vector2 p{w.x, w.y};
    std::vector<Collider2D*> candidates = Physics2D::OverlapPointAll(p);
    // The wider search runs only when no collider at all contains the point. A block there counts
    // as a hit, so the result is then null and not a near neighbour.
    if (candidates.empty()) {
        // Turns the pixel radius into world units by converting a second point that far to the
        // right, so the reach on screen does not depend on the zoom. At 100 pixels per world unit,
        // 32 pixels give r = 0.32. A radius of 0 falls back to 0.1 world units.
        Vector3 side = cam->ScreenToWorldPoint({screen.x + selectionRadiusPixels, screen.y, 0});
        float r = (Vector2{side.x, side.y} - p).magnitude();
        candidates = Physics2D::OverlapCircleAll(p, r > 0 ? r : 0.1f);
    }
    ObjectA* best = nullptr;
    float bestDistance = 0;
    for (Collider2D* c : candidates) {
        if (!c) continue;
        GameObject* g = c->gameObject();
        if (g->CompareTag(Tag::Block)) continue;
        auto* obj = g->GetComponent<ObjectA>();
        if (!obj) continue;
        float d = (c->ClosestPoint(p) - p).magnitude();
        // With the best at distance 0.30 and spawn order 4, a candidate at 0.30005 with order 9
        // takes over, since the gap of 0.00005 is within kTie. At 0.31 it would lose whatever its
        // order.
        if (!best || d < bestDistance - kTie || (std::abs(d - bestDistance) <= kTie && obj->SpawnOrder() > best->SpawnOrder())) {
            best = obj;
            bestDistance = d;
        }
    }
    return best;
}

// ---- selecting ----

void Property::ResetSelectionState() {
    // Every reference must be cleared: Selected() returns the first one set in its fixed order, so
    // a leftover engine would hide a newly picked object.
    propPl = nullptr;
    propRE = nullptr;
    propPE = nullptr;
    propJE = nullptr;
    propCE = nullptr;
    propWG = nullptr;
    propML = nullptr;
    propBB = nullptr;
    propGD = nullptr;
    propGN = nullptr;
    propDT = nullptr;
    propMN = nullptr;
    propEM = nullptr;
    propDN = nullptr;
    someObj = nullptr;
    isObjectSelected = false;
}

// The state is cleared before the null test, so a null argument also deselects. Selecting the same
// object again runs the whole path, which sends its current state anew.
void Property::SelectObject(ObjectA* objA) {
    ResetSelectionState();
    if (!objA) {
        Follow(nullptr);
        return;
    }
    isObjectSelected = true;
    if (!isActive) {
        // Selecting an object opens the inspector.
        isActive = true;
        if (GameObject* b = openBtn.get()) b->SetActive(false);
    }
    GameObject* g = objA->gameObject();
    // The kinds in the order they are tested; the first match wins.
    if (auto* re = g->GetComponent<RocketEngine>()) {
        propRE = re;
        SendDeviceState(objA, re->launch, true);
    } else if (auto* pe = g->GetComponent<PropellerEngine>()) {
        propPE = pe;
        SendDeviceState(objA, pe->launch, true);
    } else if (auto* je = g->GetComponent<JetEngine>()) {
        propJE = je;
        SendDeviceState(objA, je->launch, true);
    } else if (auto* ce = g->GetComponent<CarEngine>()) {
        propCE = ce;
        SendDeviceState(objA, ce->launch, true);
    } else if (auto* wg = g->GetComponent<WaterGun>()) {
        propWG = wg;
        SendDeviceState(objA, wg->launch, true);
    } else if (auto* ml = g->GetComponent<Missile>()) {
        // Explosives are armed once: an armed one's button is locked.
        propML = ml;
        SendDeviceState(objA, ml->launch, !ml->launch);
    } else if (auto* bb = g->GetComponent<Bomb>()) {
        propBB = bb;
        SendDeviceState(objA, bb->launch, !bb->launch);
    } else if (auto* gd = g->GetComponent<Grenade>()) {
        propGD = gd;
        SendDeviceState(objA, gd->launch, !gd->launch);
    } else if (auto* dt = g->GetComponent<Dynamite>()) {
        propDT = dt;
        SendDeviceState(objA, dt->launch, !dt->launch);
    } else if (auto* gn = g->GetComponent<Gun>()) {
        propGN = gn;
        SendDeviceState(objA, gn->launch, true);
    } else if (auto* em = g->GetComponent<ElectroMagnet>()) {
        propEM = em;
        SendDeviceState(objA, em->launch, true);
    } else if (auto* mn = g->GetComponent<Mine>()) {
        propMN = mn;
        SendDeviceState(objA, mn->launch, true);
    } else if (auto* dn = g->GetComponent<Props_DayNight>()) {
        propDN = dn;
        SendDeviceState(objA, dn->launch, true);
    } else if (Transform* parent = g->transform()->parent();
               parent && parent->gameObject()->GetComponent<BattleUnit>()) {
        // A unit's body part: the unit is selected. Units get no state events and no name.
        propPl = parent->gameObject()->GetComponent<BattleUnit>();
        ShowOnly(UnitPanel);
        Follow(parent->gameObject());
    } else {
        // No device kind matched, so the activate button is locked, while freeze, layer and size
        // work through `someObj`.
        someObj = objA;
        ShowOnly(GeneralPanel);
        EventManager::SendFreezeStateObject(objA->isFrozen);
        EventManager::SendActivationButtonInteractable(false);
        StartCoroutine(SendNameLater(objA->objectName));
        Follow(g);
    }
}

// `interactable` is false for an explosive that is already armed: a bomb whose launch is true
// arrives here with launched = true and interactable = false.
void Property::SendDeviceState(ObjectA* objA, bool launched, bool interactable) {
    // The panel first: the activate button listens only while it is shown.
    ShowOnly(DevicePanel);
    EventManager::SendFreezeStateObject(objA->isFrozen);
    EventManager::SendActivateStateObject(launched);
    EventManager::SendActivationButtonInteractable(interactable);
    StartCoroutine(SendNameLater(objA->objectName));
    Follow(objA->gameObject());
}

// Takes the name by value so that the coroutine keeps its own copy across the wait; a reference
// could outlast the string it was bound to.
Routine Property::SendNameLater(std::string name) {
    co_await WaitForSeconds(NameDelay);
    EventManager::SendObjectNameText(name);
}

void Property::HandleObjectSpawned(GameObject* spawnedObject) {
    // Without a selection pointer the whole event is ignored, automatic selection included.
    if (!spawnedObject || !arrow || spawnedObject->CompareTag(Tag::Block)) return;
    auto* obj = spawnedObject->GetComponent<ObjectA>();
    // The pointer alone moves when the inspector is closed, and also when the new object carries
    // no ObjectA.
    if (obj && isActive) SelectObject(obj);
    else Follow(spawnedObject);
}

// ---- the buttons ----

void Property::PressButton(int num) {
    // A unit consumes every button number and returns here, so the freeze button has no effect on
    // it.
    if (BattleUnit* unit = propPl.get()) {
        if (num == 0) unit->SetTeam(1);
        else if (num == 1) unit->SetTeam(2);
        return;
    }
    if (num == 0) {
        if (RocketEngine* re = propRE.get()) {
            re->ActivateEngine();
            // The state is read back from the object after the action, so the interface shows what
            // the action left in `launch`, not what was asked for.
            EventManager::SendActivateStateObject(re->launch);
        } else if (PropellerEngine* pe = propPE.get()) {
            pe->launch = !pe->launch;
            EventManager::SendActivateStateObject(pe->launch);
        } else if (JetEngine* je = propJE.get()) {
            je->ActivateEngine();
            EventManager::SendActivateStateObject(je->launch);
        } else if (CarEngine* ce = propCE.get()) {
            ce->ActivateEngine();
            EventManager::SendActivateStateObject(ce->launch);
        } else if (WaterGun* wg = propWG.get()) {
            wg->ActivateEngine();
            EventManager::SendActivateStateObject(wg->launch);
        } else if (Missile* ml = propML.get()) {
            ml->ActivateEngine();
            EventManager::SendActivateStateObject(ml->launch);
        } else if (Bomb* bb = propBB.get()) {
            bb->ActivateEngine(0);
            EventManager::SendActivateStateObject(bb->launch);
        } else if (Grenade* gd = propGD.get()) {
            gd->ActivateGrenade();  // it tells its new state itself
        } else if (Dynamite* dt = propDT.get()) {
            dt->ActivateEngine();
            EventManager::SendActivateStateObject(dt->launch);
        } else if (Gun* gn = propGN.get()) {
            gn->ActivateEngine();  // the trigger; it tells its new state itself
        } else if (ElectroMagnet* em = propEM.get()) {
            em->ActivateEngine();
            EventManager::SendActivateStateObject(em->launch);
        } else if (Mine* mn = propMN.get()) {
            mn->ActivateEngine();
            EventManager::SendActivateStateObject(mn->launch);
        } else if (Props_DayNight* dn = propDN.get()) {
            dn->launch = !dn->launch;
            // Flipping `launch` changes only this prop; ApplyState passes it on to the night
            // overlay, whose change event updates the other props.
            dn->ApplyState();
            EventManager::SendActivateStateObject(dn->launch);
        } else if (ObjectA* o = someObj.get()) {
            // A weapon that fires but is no gun (a thrower, a launcher) still has its trigger here.
            if (auto* shooter = o->GetComponent<ShootWeapon>()) shooter->ActivateEngine();
        }
        return;
    }
    if (num == 4) {
        ObjectA* o = Selected();
        if (!o) return;
        o->FreezeObject();
        EventManager::SendFreezeStateObject(o->isFrozen);
    }
}

// Ends at `someObj`, which is null when nothing is selected or when the selection is a unit.
// Callers must test the result.
ObjectA* Property::Selected() const {
    if (propRE) return propRE.get();
    if (propPE) return propPE.get();
    if (propJE) return propJE.get();
    if (propCE) return propCE.get();
    if (propWG) return propWG.get();
    if (propML) return propML.get();
    if (propBB) return propBB.get();
    if (propGD) return propGD.get();
    if (propDT) return propDT.get();
    if (propGN) return propGN.get();
    if (propEM) return propEM.get();
    if (propMN) return propMN.get();
    if (propDN) return propDN.get();
    return someObj.get();
}

ObjectA* Property::LayerTarget() const {
    // Layer and size leave the mine and the day-and-night prop as they are.
    if (propMN || propDN) return nullptr;
    return Selected();
}

void Property::SetLayer(int num) {
    if (ObjectA* o = LayerTarget()) o->SetObjectLayer(num);
}

void Property::ResizeObject(int num) {
    if (ObjectA* o = LayerTarget()) o->ResizeObject(num);
}

void Property::ToggleTeamMarker() { BattleUnit::ToggleAllTeamMarkers(); }

void Property::OpenMenu() {
    isActive = true;
    // The general panel opens without a target: freeze, layer and size do nothing until an object
    // is picked.
    ResetSelectionState();
    if (GameObject* b = openBtn.get()) b->SetActive(false);
    ShowOnly(GeneralPanel);
}

void Property::CloseMenu() {
    isActive = false;
    ResetSelectionState();
    HideAllPanels();
    if (GameObject* b = openBtn.get()) b->SetActive(true);
}

// ---- panels and pointer ----

void Property::HideAllPanels() {
    for (auto& p : panels)
        if (GameObject* g = p.get()) g->SetActive(false);
}

void Property::ShowOnly(int panel) {
    // Everything is hidden first, so an index outside the list leaves no panel open: with 3
    // panels, UnitPanel (4) shows nothing.
    HideAllPanels();
    if (panel >= 0 && panel < static_cast<int>(panels.size()))
        if (GameObject* g = panels[panel].get()) g->SetActive(true);
}

void Property::Follow(GameObject* g) {
    if (Arrow* a = arrow.get()) a->SetFollowedObject(g);
}

}  // namespace game
