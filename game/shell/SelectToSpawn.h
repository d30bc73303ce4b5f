// A spawn-menu item: hands its object template (its variants in turn) to the game manager so the
// next tap on the map places it, through its gates (a daily-reward day, an ad).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace game {

class OutlineButtonB;

class SelectToSpawn : public vb::Behaviour {
    VB_COMPONENT(SelectToSpawn, vb::Behaviour)
public:
    VB_NESTED_ENUM(AdRuntimePlatform, Mobile, Web)

    std::vector<vb::Ref<vb::GameObject>> objectsToSpawn;
    float spawnAngle = 0;
    vb::Ref<vb::GameObject> adsIcon;
    vb::Ref<vb::GameObject> adsLoadIcon;
    vb::Ref<vb::Image> teamColorImage;
    bool requireAd = false;
    bool useInterstitial = false;
    bool requireAdWeb = false;
    bool useInterstitialWeb = false;
    int requireDailyDay = 0;
    std::shared_ptr<vb::Sprite> rewardIcon;
    std::string i2RewardTextKey;
    VB_FIELDS(objectsToSpawn, spawnAngle, adsIcon, adsLoadIcon, teamColorImage, requireAd, useInterstitial,
              requireAdWeb, useInterstitialWeb, requireDailyDay, rewardIcon, i2RewardTextKey)

    int RequireDailyDay() const { return requireDailyDay; }
    const std::shared_ptr<vb::Sprite>& RewardIcon() const { return rewardIcon; }
    const std::string& I2RewardTextKey() const { return i2RewardTextKey; }

    // ---- run-time state ----
    std::shared_ptr<vb::Sprite> originalAdsIconSprite;
    int currentIndex = 0;
    bool adIsShowing = false;
    bool rewardReceived = false;
    vb::Ref<vb::GameObject> selectedObjectAfterAd;
    AdRuntimePlatform activePlatform = AdRuntimePlatform::Mobile;
    bool requireAdActive = false;
    bool useInterstitialActive = false;
    std::optional<int> instrumentBeforeAd;
    vb::Ref<OutlineButtonB> outlineButton;

    void SelectNextObject();
    void PlaceObject(vb::GameObject* tmpl);
    void UpdateVisuals();
    void UpdateTeamColorIndicator();
    void UpdateDailyIcon();
    void DeterminePlatformAdSettings();
    AdRuntimePlatform ResolveActivePlatform() const;
    VB_METHODS(SelectNextObject, UpdateVisuals)

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    bool AdsOff() const;
    vb::Routine ShowAdAndSelectObject();
    vb::Routine RevertVisualsEndOfFrame();
};

}  // namespace game
