// A full-screen house ad on screen: the creative, a status line with the countdown, the rewarded
// ad's progress bar and the close button. It counts real time (the game is paused meanwhile) and
// tells its service when a rewarded ad has been watched to the end and when the player closed it.
//
// Object names, for scripts and tests: "HouseInterstitial" or "HouseRewarded" at the root, with
// "Panel/Close" (the close button), "Panel/Status", "Panel/Progress/Fill", "Panel/Creative",
// "Panel/Title" and "Panel/Body".
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace sdk {

class HouseAdMediation;
struct HouseAdCreative;
struct HouseAdSettings;

class HouseAdView : public vb::Behaviour {
    VB_COMPONENT(HouseAdView, vb::Behaviour)
public:
    enum class Mode { Interstitial, Rewarded };

    // Makes the ad's interface on a new persistent object and starts its clock.
    static HouseAdView* Open(HouseAdMediation* owner, Mode mode, const HouseAdCreative* creative,
                             const HouseAdSettings& settings);

    Mode mode() const { return mode_; }
    float elapsed() const { return elapsed_; }
    bool watchedToEnd() const { return watched_; }
    bool closeShown() const;
    // The close button's action.
    void OnCloseClicked();
    VB_METHODS(OnCloseClicked)

    void Update() override;

private:
    void Build(const HouseAdCreative* creative, const HouseAdSettings& settings);
    void Refresh();

    HouseAdMediation* owner_ = nullptr;
    Mode mode_ = Mode::Interstitial;
    float elapsed_ = 0;
    float closeAfter_ = 0;  // interstitial: the countdown before the close button
    float watchFor_ = 0;    // rewarded: the playback
    bool watched_ = false;
    bool rewardAfterClose_ = false;
    bool noReward_ = false;
    bool closed_ = false;
    vb::Ref<vb::GameObject> closeButton_;
    vb::Ref<vb::Text> status_;
    vb::Ref<vb::Image> progress_;
};

}  // namespace sdk
