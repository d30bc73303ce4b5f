/*
 * Holds the session-wide state of the sandbox and acts on it: the armed object with its angle and
 * depth, sound, pause, battle and rewarded slots. The Place methods arm a template; LateUpdate
 * then waits for a mouse release and hands it to TryPlaceObject, which checks pause, interface and
 * obstacles before it creates the object and announces it. Instrument, battle, reward and spawn
 * changes go out through EventManager's static events. Only the manager that claims the instance
 * in Awake subscribes to the ads manager.
 */
#include "game/world/GameManager.h"

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/localization.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/Battle/BattleUnit.h"
#include "game/ProjectNames.h"
#include "game/services/AdsManager.h"
#include "game/services/InstantGameBridge.h"
#include "game/shell/Manager_saveload.h"
#include "game/shell/UISortingPriority.h"
#include "game/world/Block.h"
#include "game/world/EventManager.h"
#include "game/world/ObjectA.h"
#include "game/world/PauseController.h"

namespace game {
using namespace vb;

VB_REGISTER(GameManager);

namespace {
const char* DepthName(int d) {
    switch (d) {
        case 0: return "Front";
        case 1: return "Middle";
        case 2: return "Back";
        default: return "Middle";
    }
}
}  // namespace

// ---- creation and start ----

void GameManager::Awake() {
    PauseController::EnsureInstance();
    // A manager that fails the claim stops here, neither subscribing nor resetting state. Its
    // followedAds_ stays empty, so OnDestroy has nothing to undo.
    if (!ClaimInstance()) return;
    if (AdsManager* ads = adsManager.get()) {
        ads->RewardedAdCompleted.Add(this, &GameManager::OnRewardedAdCompleted);
        // Remembers the object actually subscribed to, so OnDestroy unsubscribes from that one
        // even if adsManager has been pointed elsewhere since.
        followedAds_ = ads;
    }
    zombieMode = false;
    instrNum = 0;
    dragObject = false;
}

void GameManager::Start() {
    Debug::Log("[SoundsChange] Start: muteSound is {0}", muteSound);
    Debug::Log(muteSound ? "[SoundsChange] Start: Muting sound. Setting SoundVolume to -80f"
                         : "[SoundsChange] Start: Unmuting sound. Setting SoundVolume to 0f");
    // The mute flag follows the scene's switch from the first frame on.
    isMuted = muteSound;
    ApplySoundSettings();
    UpdateBattleUnitMixerGroups();
    InstantGameBridge::Instance();
    if (advicePanel) UISortingPriority::Add(advicePanel.get(), 10500, SortingLayer::FrontLayer.name, true);
}

void GameManager::OnDestroy() {
    if (AdsManager* ads = followedAds_.get()) ads->RewardedAdCompleted.Remove(this, &GameManager::OnRewardedAdCompleted);
}

// Reads only muteSound. The static isMuted, which the playing code checks, is set by the callers,
// so the two have to change together as in SwitchSound.
void GameManager::ApplySoundSettings() {
    if (mixer) {
        mixer->SetFloat("SoundVolume", muteSound ? -80.0f : 0.0f);
        float v = 0;
        // Reading the value back logs what the mixer really holds, not what was requested.
        mixer->GetFloat("SoundVolume", v);
        Debug::Log("[SoundsChange] Current mixer SoundVolume: {0}", v);
    }
    // Silencing the listener also covers sources that are not routed through the mixer.
    AudioListener::set_volume(muteSound ? 0.0f : 1.0f);
    AudioListener::set_pause(muteSound);
    UpdateBattleUnitMixerGroups();
}

void GameManager::UpdateBattleUnitMixerGroups() {
    // Every fighting unit's clips go through the effects group, so the mute switch silences them.
    for (BattleUnit* unit : FindObjectsOfType<BattleUnit>()) unit->SetAudioMixerGroup(soundMasterGroup);
}

void GameManager::SwitchSound() {
    Debug::Log("[SoundsChange] SwitchSound called. Current muteSound state: {0}", muteSound);
    muteSound = !muteSound;
    isMuted = muteSound;
    Debug::Log("[SoundsChange] New muteSound state: {0}", muteSound);
    Debug::Log(muteSound ? "[SoundsChange] Muting sound. Setting SoundVolume to -80f"
                         : "[SoundsChange] Unmuting sound. Setting SoundVolume to 0f");
    ApplySoundSettings();
}

// ---- arming and instruments ----

void GameManager::ChooseInstrument(int num) {
    instrNum = num;
    // Instruments 1, 3 and 4 disarm the template. Other numbers keep it, but LateUpdate places
    // only at 0, so choosing 2 and then 0 makes the earlier object placeable again.
    if (num == 1 || num == 3 || num == 4) {
        objectToPlace = nullptr;
        UpdateDepthButtonVisibility();
    }
    EventManager::SendChangeInstrument(num);
}

void GameManager::PlaceHorizontalObject(GameObject* objectA) {
    objectToPlace = objectA;
    angleToPlace = 0;
    // Placing works only with instrument 0, so arming an object also leaves whatever instrument
    // was active.
    instrNum = 0;
    EventManager::SendChangeInstrument(0);
    UpdateDepthButtonVisibility();
}

void GameManager::PlaceVerticalObject(GameObject* objectA) {
    objectToPlace = objectA;
    angleToPlace = 90;
    instrNum = 0;
    EventManager::SendChangeInstrument(0);
    UpdateDepthButtonVisibility();
}

void GameManager::PlaceObjects(GameObject* objectA, GameObject* objectB) {
    // The flip is read at arming time: FlipPlaceObject affects the next call, not the object
    // already armed.
    objectToPlace = placeFlip ? objectB : objectA;
    angleToPlace = 0;
    instrNum = 0;
    EventManager::SendChangeInstrument(0);
    UpdateDepthButtonVisibility();
}

void GameManager::FlipPlaceObject() { placeFlip = !placeFlip; }

void GameManager::ResetObjectToPlace() {
    objectToPlace = nullptr;
    UpdateDepthButtonVisibility();
}

// ---- depth ----

void GameManager::ToggleBlockLayer() {
    // The depth runs 0, 1, 2 and back to 0. The numbers are those of Block::BlockDepth, to which
    // placing casts them.
    currentBlockDepth = currentBlockDepth + 1;
    if (currentBlockDepth >= 3) currentBlockDepth = 0;
    UpdateDepthUI();
    Debug::Log(std::string("Block placement depth: ") + DepthName(currentBlockDepth));
}

void GameManager::UpdateDepthButtonVisibility() {
    GameObject* t = objectToPlace.get();
    bool show = t && t->CompareTag(Tag::Block);
    // Disarming, or arming something that is not a block, returns the depth to middle. Going
    // straight from one block to another keeps the chosen depth.
    if (!show) {
        currentBlockDepth = 1;
        UpdateDepthUI();
    }
    if (depthButtonContainer) depthButtonContainer->SetActive(show);
}

void GameManager::UpdateDepthUI() {
    int d = currentBlockDepth;
    // Sprites and text keys are both indexed by depth. A list too short for the current depth
    // leaves the button as it was.
    if (depthButtonImage && !depthSprites.empty() && d >= 0 && d < static_cast<int>(depthSprites.size()))
        depthButtonImage->sprite = depthSprites[d];
    if (depthButtonText && !depthLocKeys.empty() && d >= 0 && d < static_cast<int>(depthLocKeys.size())) {
        std::string t = Localization::Translate(depthLocKeys[d]);
        // With no translation the key itself is shown rather than an empty label.
        depthButtonText->text = t.empty() ? depthLocKeys[d] : t;
    }
}

// ---- toggles ----

void GameManager::TogglePlaceStatic() {
    placeStatic = !placeStatic;
    Debug::Log("Static placement: {0}", placeStatic);
}

// Must be above zero, because SnapToGrid divides by it. Block offsets are stored in cells, so they
// keep their values when the size changes.
void GameManager::SetGridSize(float size) { gridSize = size; }

void GameManager::PauseGameProcess() {
    if (PauseController* p = PauseController::Instance()) {
        p->ToggleManualPause();
        // The flag mirrors only the manual pause source, not whether the game as a whole is
        // paused. The code below drives the time scale directly and runs only without a
        // controller.
        pauseGameProcess = p->IsSourceActive(PauseController::PauseSource::Manual);
        return;
    }
    if (pauseGameProcess) {
        pauseGameProcess = false;
        Time::set_timeScale(1);
    } else {
        pauseGameProcess = true;
        Time::set_timeScale(0);
    }
}

void GameManager::ChangeGameSpeed() {
    // The flag still holds the old state here: false selects 0.25 and then becomes true.
    Time::set_timeScale(slowGameSpeed ? 1.0f : 0.25f);
    slowGameSpeed = !slowGameSpeed;
}

void GameManager::StartBattle() {
    bool was = battleMode;
    // Flipped before the event goes out, so a listener that reads battleMode sees the new state.
    battleMode = !battleMode;
    if (was) EventManager::SendBattleStopped();
    else EventManager::SendBattleStarted();
}

void GameManager::CleanScene() {
    try {
        // With a map store the last chosen map comes back; without one every sandbox object goes.
        if (auto* maps = FindObjectOfType<Manager_saveload>()) {
            maps->ReloadCurrentMap();
            Debug::Log("[GameManager] Scene wiped and reloaded last active map.");
            return;
        }
        for (Tag tag : {Tag::Fire, Tag::Metall, Tag::Object, Tag::Electric, Tag::Weapon, Tag::BattleUnit, Tag::Block})
            for (GameObject* g : GameObject::FindGameObjectsWithTag(tag)) Destroy(g);
        Debug::LogWarning("[GameManager] Manager_saveload not found. Performed basic clean.");
    } catch (const std::exception& e) {
        Debug::LogError("[GameManager] CleanScene (Wipe) Error: {0}", std::string(e.what()));
    }
}

void GameManager::ActivateConstructRegime() {
    constructRegime = !constructRegime;
    for (Tag tag : {Tag::Object, Tag::Metall, Tag::Block})
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
            if (auto* b = g->GetComponent<Rigidbody2D>())
                b->set_bodyType(constructRegime ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

// Makes the bodies present now Kinematic without reading or changing constructRegime; objects
// created later are not covered.
void GameManager::UpdateConstructRegime() {
    for (Tag tag : {Tag::Object, Tag::Metall, Tag::Block})
        for (GameObject* g : GameObject::FindGameObjectsWithTag(tag))
            if (auto* b = g->GetComponent<Rigidbody2D>()) b->set_bodyType(RigidbodyType2D::Kinematic);
}

// ---- rewarded slots ----

void GameManager::ShowRewardedAd() {
    if (AdsManager* ads = adsManager.get()) ads->ShowRewardedAd(false);
}

// The completion names no slot. OpenRewardedAdItem takes it from currentRewAdItem, which therefore
// has to keep its value until the ad is over.
void GameManager::OnRewardedAdCompleted() { OpenRewardedAdItem(); }

void GameManager::OpenRewardedAdItem() {
    switch (currentRewAdItem) {
        case 1: rewardedAdItem1 = true; break;
        case 2: rewardedAdItem2 = true; break;
        case 3: rewardedAdItem3 = true; break;
        case 4: rewardedAdItem4 = true; break;
        case 5: rewardedAdItem5 = true; break;
        case 6: rewardedAdItem6 = true; break;
        default: break;
    }
    // Sent even when the number matched no slot, so listeners should check which slots are open.
    EventManager::SendRewardedItemOpened();
}

bool GameManager::RewardedSlotOpen(int slot) const {
    switch (slot) {
        case 1: return rewardedAdItem1;
        case 2: return rewardedAdItem2;
        case 3: return rewardedAdItem3;
        case 4: return rewardedAdItem4;
        case 5: return rewardedAdItem5;
        case 6: return rewardedAdItem6;
        default: return false;
    }
}

// Stops placing until RestoreSpawn succeeds; the passing of time alone does not lift the hold.
void GameManager::HoldSpawn() {
    spawnObject = false;
    spawnHeldAt = Time::timeAsDouble();
}

// A call that comes too early does nothing and is not repeated, so the caller has to try again
// after the delay. The tolerance of 1e-4 lets through a call that falls just short of the delay
// through rounding.
void GameManager::RestoreSpawn() {
    double since = Time::timeAsDouble() - spawnHeldAt;
    // A hold "in the future" is one of an earlier run of the clock: it holds nothing back.
    if (since >= 0 && since + 1e-4 < kLetSpawnDelay) return;
    spawnObject = true;
}

void GameManager::LetSpawn() { RestoreSpawn(); }

// ---- background and return ----

void GameManager::OnApplicationPause(bool paused) {
    if (!paused && battleMode) StartCoroutine(ResyncBattleAfterResume());
}

Routine GameManager::ResyncBattleAfterResume() {
    // Waits in real time, so the resync also happens while the time scale is 0.
    co_await WaitForSecondsRealtime(1.0f);
    // The battle may have ended during the wait, and a start event would then contradict
    // battleMode.
    if (!battleMode) co_return;
    Debug::Log("[GameManager] Safety — ре-синхронизация боя после resume.");
    // Raised directly instead of through StartBattle, so battleMode stays true during both events.
    EventManager::SendBattleStopped();
    EventManager::SendBattleStarted();
}

// ---- explosions ----

void GameManager::Explode(Vector3 position, float radius, float force) {
    Vector2 p{position.x, position.y};
    ApplyExplosionToColliders(position, Physics2D::OverlapCircleAll(p, radius), force);
    // Blocks of the back and front depths take a second, weaker push.
    LayerMask depths = Layer::Mask({Layer::BackBlocks, Layer::FrontBlocks});
    // With radius 4 and force 10, this second pass reaches 2 units and pushes with 7.
    ApplyExplosionToColliders(position, Physics2D::OverlapCircleAll(p, radius * 0.5f, depths), force * 0.7f);
}

// The push is not weakened by distance, and an object with two colliders in the list is pushed
// twice.
void GameManager::ApplyExplosionToColliders(Vector3 center, const std::vector<Collider2D*>& colliders, float force) {
    // Hold handles: a push may break (and so destroy) objects met later in the list.
    std::vector<Ref<Collider2D>> list(colliders.begin(), colliders.end());
    for (auto& ref : list) {
        Collider2D* c = ref.get();
        if (!c) continue;
        auto* obj = c->gameObject()->GetComponent<ObjectA>();
        if (!obj) continue;
        Vector3 d = obj->transform()->position() - center;
        float len = d.magnitude();
        Vector3 dir = len > 1e-5f ? d / len : Vector3{};
        Vector2 push{dir.x, dir.y};
        // A target at the centre, or offset from it only in z, has no direction in the plane and
        // is pushed straight up.
        if (push.sqrMagnitude() < 1e-10f) push = {0, 1};
        obj->ExternalForce(push, force);
    }
}

// ---- tap-to-place ----

Camera* GameManager::ReferenceCamera() const { return mainCamera ? mainCamera.get() : Camera::main(); }

void GameManager::LateUpdate() {
    if (!objectToPlace || !spawnObject || instrNum != 0) return;
    if (!Input::GetMouseButtonUp(0)) return;
    Vector3 m = Input::mousePosition();
    // The id -1 stands for the mouse; IsPointerOverUI turns any negative id into -1.
    TryPlaceObject({m.x, m.y}, -1);
}

void GameManager::TryPlaceObject(Vector2 screenPosition, int pointerId) {
    try {
        // A time scale of 0 means paused, and nothing is placed then.
        if (Time::timeScale() == 0) return;
        GameObject* tmpl = objectToPlace.get();
        if (!tmpl) return;
        if (!spawnObject) return;
        if (IsPointerInSafeZone(screenPosition)) return;
        if (IsPointerOverUI(screenPosition, pointerId)) return;
        Vector3 world = GetWorldPosition(screenPosition);
        // Only blocks snap. This has to come before the obstacle test, which checks cells around
        // this point, and before Instantiate, so that both use the same position.
        if (tmpl->CompareTag(Tag::Block)) world = SnapToGrid(world);
        if (IsSpawnBlocked(world)) return;
        GameObject* inst = Instantiate(tmpl, world, Quaternion::Euler(0, 0, angleToPlace));
        if (!inst) return;
        Ref<GameObject> keep(inst);
        if (inst->CompareTag(Tag::Block)) {
            if (auto* b = inst->GetComponent<Block>()) {
                b->depth = static_cast<Block::BlockDepth>(currentBlockDepth);
                // The depth was written directly, so layer, drawing order and tint must be
                // refreshed before listeners receive the object.
                b->UpdateVisuals();
            }
            if (placeStatic) {
                if (auto* body = inst->GetComponent<Rigidbody2D>()) {
                    // Static placement applies to blocks only, as this sits inside the tag check.
                    // isFrozen is set along with it so that the object's own state agrees with its
                    // body.
                    body->set_bodyType(RigidbodyType2D::Static);
                    if (auto* o = inst->GetComponent<ObjectA>()) o->isFrozen = true;
                }
            }
        }
        EventManager::SendObjectSpawned(keep.get());
        if (spawnEffect) {
            if (GameObject* fx = Instantiate(spawnEffect.get(), world, Quaternion::identity())) Destroy(fx, 10.0f);
        }
        AudioSource* src = spawnAudioSource.get();
        if (src && !spawnSounds.empty() && !isMuted) {
            // A random pitch keeps repeated placements from sounding identical.
            src->pitch = Random::Range(0.75f, 1.25f);
            auto& clip = spawnSounds[Random::Range(0, static_cast<int>(spawnSounds.size()))];
            if (clip) src->PlayOneShot(clip);
        }
    } catch (const std::exception& e) {
        // A failure after Instantiate leaves the new object in the scene; only the remaining steps
        // are skipped.
        Debug::LogError("[GameManager] TryPlaceObject Error: {0}", std::string(e.what()));
    }
}

bool GameManager::IsPointerInSafeZone(Vector2 screenPosition) const {
    if (spawnBlockerZones.empty()) return false;
    Camera* ref = ReferenceCamera();
    for (const auto& zoneRef : spawnBlockerZones) {
        RectTransform* zone = zoneRef.get();
        if (!zone) continue;
        Canvas* canvas = zone->GetComponentInParent<Canvas>();
        Camera* cam = ref;
        if (canvas) {
            // An overlay canvas is laid out in screen pixels, so the test takes no camera. A
            // camera canvas uses its own camera, and the other cases keep the reference camera.
            if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) cam = nullptr;
            else if (canvas->renderMode == RenderMode::ScreenSpaceCamera && canvas->worldCamera) cam = canvas->worldCamera.get();
        }
        if (RectTransformUtility::RectangleContainsScreenPoint(zone, screenPosition, cam)) return true;
    }
    return false;
}

bool GameManager::IsPointerOverUI(Vector2 screenPos, int pointerId) const {
    if (IsPointerInSafeZone(screenPos)) return true;
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    if (es->IsPointerOverGameObject(pointerId < 0 ? -1 : pointerId)) return true;
    // Tests the given position itself, in addition to what the event system reports for the
    // pointer.
    return !es->RaycastAll(screenPos).empty();
}

Vector3 GameManager::GetWorldPosition(Vector2 screenPosition) const {
    Camera* cam = ReferenceCamera();
    // Without a camera the result is the world origin.
    if (!cam) return {};
    Vector3 w = cam->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
    w.z = 0;
    return w;
}

Vector3 GameManager::SnapToGrid(Vector3 p) const {
    // With a grid size of 0.5, x = 1.3 becomes 2.6 cells, rounds to 3 and gives 1.5.
    return {Mathf::Round(p.x / gridSize) * gridSize, Mathf::Round(p.y / gridSize) * gridSize, 0};
}

// Returns cells, not world units, so the caller multiplies by gridSize. At 90 degrees (2, 1)
// becomes (-1, 2). Rounding removes the small error of sine and cosine; at angles that are not
// multiples of 90 it moves cells to the nearest grid position.
Vector3 GameManager::RotateOffset(Vector2Int offset, float angle) {
    if (Mathf::Approximately(angle, 0.0f)) return {static_cast<float>(offset.x), static_cast<float>(offset.y), 0};
    float r = angle * Mathf::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {Mathf::Round(c * offset.x - s * offset.y), Mathf::Round(s * offset.x + c * offset.y), 0};
}

namespace {
// The block a collider belongs to: its own object when that is tagged "Block", else the object of its
// body (a block's cells are colliders on its children, its body is on the block).
GameObject* BlockObjectOf(Collider2D* c) {
    GameObject* g = c->gameObject();
    if (g->CompareTag(Tag::Block)) return g;
    if (Rigidbody2D* rb = c->attachedRigidbody(); rb && rb->gameObject()->CompareTag(Tag::Block)) return rb->gameObject();
    return nullptr;
}
}  // namespace

bool GameManager::IsSpawnBlocked(Vector3 worldPosition) const {
    GameObject* tmpl = objectToPlace.get();
    Block* tb = tmpl && tmpl->CompareTag(Tag::Block) ? tmpl->GetComponent<Block>() : nullptr;
    if (tb) {
        // Each cell is tested at its centre, turned by the angle the new block will get. With a
        // grid size of 0.5 and 90 degrees, cell (1, 0) is tested 0.5 above the pivot.
        for (Vector2Int cell : tb->occupiedOffsets) {
            Vector3 off = RotateOffset(cell, angleToPlace);
            Vector2 test{worldPosition.x + off.x * gridSize, worldPosition.y + off.y * gridSize};
            for (Collider2D* c : Physics2D::OverlapPointAll(test)) {
                if (GameObject* bg = BlockObjectOf(c)) {
                    if (Block* b = bg->GetComponent<Block>(); b && static_cast<int>(b->depth) == currentBlockDepth)
                        return true;
                    // A block on another depth does not stop the placement, even if its layer is
                    // among the blocked ones, so the layer test is skipped.
                    continue;
                }
                if (spawnBlockedLayers.Contains(c->gameObject()->layer())) return true;
            }
        }
        return false;
    }
    // Templates without block cells are tested at a single point. A middle block stops them
    // outright; a front or back block does so only if its layer is among the blocked ones.
    for (Collider2D* c : Physics2D::OverlapPointAll({worldPosition.x, worldPosition.y})) {
        if (GameObject* bg = BlockObjectOf(c))
            if (Block* b = bg->GetComponent<Block>(); b && b->depth == Block::BlockDepth::Middle) return true;
        if (spawnBlockedLayers.Contains(c->gameObject()->layer())) return true;
    }
    return false;
}

}  // namespace game
