// The daily-reward window: an open button that pulses while a reward waits, and a panel listing the
// rewards as one row per required day, each row holding the icons of that day's spawn items, with a
// claim button and a status line. The rows are built at run time from the spawn-menu buttons that
// carry a required day and coloured by the claim progress; the window holds the DailyReward pause
// source while it is open.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/Singleton.h"

namespace game {

class PauseController;
class SelectToSpawn;

class DailyRewardController : public vb::Behaviour, public SceneSingleton<DailyRewardController> {
    VB_COMPONENT(DailyRewardController, vb::Behaviour)
public:
    static constexpr float ClockCheckSeconds = 0.5f;
    static constexpr float CloseAfterClaimSeconds = 2;

    vb::Ref<vb::GameObject> mainPanel;
    vb::Ref<vb::Transform> contentContainer;
    vb::Ref<vb::Button> openButton;
    vb::Ref<vb::Image> openButtonImage;
    vb::Ref<vb::Button> claimButton;
    vb::Ref<vb::Button> closeButton;
    vb::Color openButtonAvailableColor{1, 235 / 255.0f, 4 / 255.0f, 1};
    vb::Color openButtonClaimedColor{0, 188 / 255.0f, 36 / 255.0f, 1};
    bool enablePulse = true;
    float pulseScaleAmount = 1.1f;
    float pulseSpeed = 2;
    vb::Ref<vb::Text> statusText;
    vb::Ref<vb::GameObject> dayGroupPrefab;
    vb::Ref<vb::GameObject> rewardItemPrefab;
    std::string dayTextFormat = "Day {0}";
    std::string i2LocalizationKey = "DailyReward/DayFormat";
    std::string i2StatusAvailableKey = "DailyReward/Available";
    std::string i2StatusWaitKey = "DailyReward/WaitDay";
    std::shared_ptr<vb::Sprite> dailyRewardSprite;
    std::shared_ptr<vb::Sprite> checkmarkSprite;
    int titleFontSize = 24;
    vb::Vector2 iconSize{80, 80};
    VB_FIELDS(mainPanel, contentContainer, openButton, openButtonImage, claimButton, closeButton,
              openButtonAvailableColor, openButtonClaimedColor, enablePulse, pulseScaleAmount, pulseSpeed, statusText,
              dayGroupPrefab, rewardItemPrefab, dayTextFormat, i2LocalizationKey, i2StatusAvailableKey, i2StatusWaitKey,
              dailyRewardSprite, checkmarkSprite, titleFontSize, iconSize)

    static constexpr vb::Color Green{0, 1, 0, 1};
    static constexpr vb::Color Yellow{1, 235 / 255.0f, 4 / 255.0f, 1};
    static constexpr vb::Color White{1, 1, 1, 1};
    static constexpr vb::Color OverlayGreen{0, 1, 0, 56 / 255.0f};

    const std::shared_ptr<vb::Sprite>& DailyRewardSprite() const { return dailyRewardSprite; }
    bool isPulsing() const { return static_cast<bool>(pulseCoroutine); }

    void OpenPanel();
    void ClosePanel();
    void OnClaimClicked();
    void UpdateClaimButtonState();
    void UpdateOpenButtonColor();
    void StartPulsing();
    void StopPulsing();
    void RebuildUI();
    VB_METHODS(OpenPanel, ClosePanel, OnClaimClicked)

    // The translation of a term, or empty when there is none.
    static std::string GetLocalizedText(const std::string& term);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void HandlePauseStateChanged(bool paused);
    void ConfigureContainer();
    void CreateDayRow(int day, const std::vector<SelectToSpawn*>& items);
    void CreateIcon(vb::Transform* parent, SelectToSpawn* item);
    void RefreshSpawnButtons();
    bool RewardAvailable() const;
    int TodayDay() const;
    vb::Routine WaitForClock();
    vb::Routine PulseRoutine();
    vb::Routine CloseAfterClaim();

    vb::Coroutine pulseCoroutine;
    vb::Vector3 originalScale{1, 1, 1};
    vb::Ref<PauseController> pauseService_;  // the one this window listens to
};

}  // namespace game
