// The sandbox scene's central component and the home of the game-wide state every part of the game
// reads: which instrument the player holds, whether a tap may place an object, whether something is
// being dragged, whether a battle runs, and whether effect sounds are muted. One instance per sandbox
// scene holds the armed template, the block depth for placing, the sound settings and the operations
// bound to the sandbox's buttons; it also places the armed template where the player taps and runs
// explosions.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/project.h"
#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/Singleton.h"

namespace vb {
class Collider2D;
}

namespace game {

class AdsManager;

// One per scene: Instance() is the scene's manager; a second one in the scene destroys itself.
class GameManager : public vb::Behaviour, public SceneSingleton<GameManager> {
    VB_COMPONENT(GameManager, vb::Behaviour)
public:
    // ---- game-wide state (kept across scene loads) ----
    static inline bool dragObject = false;
    VB_RESETTABLE(dragObject)
    static inline int instrNum = 0;
    VB_RESETTABLE(instrNum)
    static inline bool zombieMode = false;
    VB_RESETTABLE(zombieMode)
    static inline bool battleMode = false;
    VB_RESETTABLE(battleMode)
    static inline bool spawnObject = true;
    VB_RESETTABLE(spawnObject)
    // Game time of the last press on an object or pan of the map that cleared spawnObject.
    static inline double spawnHeldAt = -1.0;
    VB_RESETTABLE(spawnHeldAt)
    // How long after a release the map takes taps as placing again.
    static constexpr float kLetSpawnDelay = 0.2f;
    static inline bool isMuted = true;
    VB_RESETTABLE(isMuted)

    // ---- scene fields ----
    vb::Ref<vb::GameObject> objectToPlace;
    float angleToPlace = 0;
    bool placeFlip = false;
    bool constructRegime = false;
    bool pauseGameProcess = false;
    bool slowGameSpeed = false;
    bool muteSound = true;
    vb::Ref<vb::GameObject> advicePanel;
    std::shared_ptr<vb::AudioMixer> mixer;
    std::shared_ptr<vb::AudioMixerGroup> soundMasterGroup;
    vb::Ref<vb::GameObject> spawnEffect;
    vb::Ref<vb::AudioSource> spawnAudioSource;
    std::vector<std::shared_ptr<vb::AudioClip>> spawnSounds;
    float gridSize = 1;
    bool placeStatic = true;
    int currentRewAdItem = 1;
    int currentBlockDepth = 1;
    vb::Ref<vb::GameObject> depthButtonContainer;
    vb::Ref<vb::Image> depthButtonImage;
    vb::Ref<vb::Text> depthButtonText;
    std::vector<std::shared_ptr<vb::Sprite>> depthSprites;
    std::vector<std::string> depthLocKeys;
    bool rewardedAdItem1 = false, rewardedAdItem2 = false, rewardedAdItem3 = false;
    bool rewardedAdItem4 = false, rewardedAdItem5 = false, rewardedAdItem6 = false;
    vb::Ref<AdsManager> adsManager;
    vb::Ref<vb::Camera> mainCamera;
    std::vector<vb::Ref<vb::RectTransform>> spawnBlockerZones;
    vb::LayerMask spawnBlockedLayers;

    VB_FIELDS(objectToPlace, angleToPlace, placeFlip, constructRegime, pauseGameProcess, slowGameSpeed, muteSound,
              advicePanel, mixer, soundMasterGroup, spawnEffect, spawnAudioSource, spawnSounds, gridSize,
              placeStatic, currentRewAdItem, currentBlockDepth, depthButtonContainer, depthButtonImage,
              depthButtonText, depthSprites, depthLocKeys, rewardedAdItem1, rewardedAdItem2, rewardedAdItem3,
              rewardedAdItem4, rewardedAdItem5, rewardedAdItem6, adsManager, mainCamera, spawnBlockerZones,
              spawnBlockedLayers)

    // ---- arming and instruments ----
    void ChooseInstrument(int num);
    void PlaceHorizontalObject(vb::GameObject* objectA);
    void PlaceVerticalObject(vb::GameObject* objectA);
    void PlaceObjects(vb::GameObject* objectA, vb::GameObject* objectB);
    void FlipPlaceObject();
    void ResetObjectToPlace();

    // ---- block depth ----
    void ToggleBlockLayer();
    void UpdateDepthButtonVisibility();

    // ---- toggles ----
    void TogglePlaceStatic();
    void SetGridSize(float size);
    void PauseGameProcess();
    void ChangeGameSpeed();
    void StartBattle();
    void CleanScene();
    void ActivateConstructRegime();
    void UpdateConstructRegime();
    void SwitchSound();

    // ---- rewarded spawn slots ----
    void ShowRewardedAd();
    void OpenRewardedAdItem();
    bool RewardedSlotOpen(int slot) const;
    // Listener of the ad service's rewarded result: opens the slot that currentRewAdItem names.
    void OnRewardedAdCompleted();

    // Clears spawnObject for a press on an object or a pan of the map, so its release places nothing.
    static void HoldSpawn();
    // Sets spawnObject again, unless a press or pan cleared it less than kLetSpawnDelay ago: every
    // release schedules this, and a call scheduled by an earlier tap must not let a later drag's
    // release place the armed template.
    static void RestoreSpawn();
    // RestoreSpawn as a method, scheduled 0.2 s after a press on an object ends.
    void LetSpawn();

    VB_METHODS(ChooseInstrument, PlaceHorizontalObject, PlaceVerticalObject, FlipPlaceObject, ResetObjectToPlace,
               ToggleBlockLayer, UpdateDepthButtonVisibility, TogglePlaceStatic, SetGridSize, PauseGameProcess,
               ChangeGameSpeed, StartBattle, CleanScene, ActivateConstructRegime, UpdateConstructRegime,
               SwitchSound, ShowRewardedAd, OpenRewardedAdItem, LetSpawn)

    // ---- explosions ----
    static void Explode(vb::Vector3 position, float radius, float force);
    static void ApplyExplosionToColliders(vb::Vector3 center, const std::vector<vb::Collider2D*>& colliders, float force);

    // ---- tap-to-place ----
    void TryPlaceObject(vb::Vector2 screenPosition, int pointerId);
    bool IsPointerOverUI(vb::Vector2 screenPos, int pointerId) const;
    bool IsPointerInSafeZone(vb::Vector2 screenPosition) const;
    vb::Vector3 GetWorldPosition(vb::Vector2 screenPosition) const;
    vb::Vector3 SnapToGrid(vb::Vector3 position) const;
    bool IsSpawnBlocked(vb::Vector3 worldPosition) const;
    static vb::Vector3 RotateOffset(vb::Vector2Int offset, float angle);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void UpdateDepthUI();
    void ApplySoundSettings();
    void UpdateBattleUnitMixerGroups();
    vb::Camera* ReferenceCamera() const;
    vb::Routine ResyncBattleAfterResume();
    // The ad service this manager follows (the reference as it was at creation).
    vb::Ref<AdsManager> followedAds_;
};

}  // namespace game
