/*
 * Builds a full-screen ad in code and runs its clock. Open makes the root, copies the timings out
 * of the settings, builds the widgets and refreshes them once, so the ad is complete before its
 * first Update. From then on Update adds real time, tells the owner once when a rewarded playback
 * ends, and refreshes the countdown. A tap on the close button is also reported once and stops the
 * clock. The view neither grants the reward nor removes itself; it leaves both to the owner it
 * calls.
 */
#include "sdk/ads/HouseAdView.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "sdk/ads/HouseAdMediation.h"
#include "sdk/ads/HouseAdWidgets.h"

namespace sdk {
using namespace vb;

VB_REGISTER(HouseAdView);

namespace {
// Above the banner's 30000, so a full-screen ad covers a banner that is still showing.
constexpr int kSortingOrder = 31000;
const Color kBackdrop{0.03f, 0.04f, 0.07f, 0.94f};
const Color kPanel{0.13f, 0.16f, 0.24f, 1};
const Color kAccent{1, 235 / 255.0f, 4 / 255.0f, 1};
const Color kTrack{0.25f, 0.28f, 0.36f, 1};
}  // namespace

HouseAdView* HouseAdView::Open(HouseAdMediation* owner, Mode mode, const HouseAdCreative* creative,
                               const HouseAdSettings& settings) {
    // Taps reach interface elements only through an event system; a scene without one still gets
    // a closable ad.
    if (!EventSystem::current()) {
        // Kept across scene loads like the ad itself, so the close button still takes taps if the
        // scene changes under it.
        GameObject* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        DontDestroyOnLoad(es);
    }
    GameObject* root = house::MakeOverlayRoot(mode == Mode::Rewarded ? "HouseRewarded" : "HouseInterstitial",
                                              kSortingOrder, true);
    auto* view = root->AddComponent<HouseAdView>();
    view->owner_ = owner;
    // Must be set before Build, which makes the progress bar for a rewarded ad only.
    view->mode_ = mode;
    // A negative time counts as 0: an interstitial can then be closed at once, and a rewarded ad
    // is watched to the end at its first Update.
    view->closeAfter_ = std::max(0.0f, settings.interstitial.closeAfterSeconds);
    view->watchFor_ = std::max(0.0f, settings.rewarded.watchSeconds);
    // These two flags only choose the closing status text. Both come from one setting, so they are
    // never true together.
    view->rewardAfterClose_ = settings.rewarded.reward == HouseAdRewardTiming::AfterClose;
    view->noReward_ = settings.rewarded.reward == HouseAdRewardTiming::Never;
    view->Build(creative, settings);
    view->Refresh();
    return view;
}

void HouseAdView::Build(const HouseAdCreative* creative, const HouseAdSettings& settings) {
    GameObject* root = gameObject();
    GameObject* backdrop = house::MakeChild(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    house::AddImage(backdrop, kBackdrop);  // takes every tap, so none reaches the game below

    GameObject* panel = house::MakeChild(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {980, 600});
    house::AddImage(panel, kPanel);

    GameObject* badge = house::MakeChild(panel, "AdBadge", {0, 1}, {0, 1}, {80, -30}, {130, 36});
    house::AddImage(badge, kAccent);
    house::AddLabel(house::MakeChild(badge, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}), house::Localized("HouseAd/Badge", "AD"),
                    22, Color::black(), TextAnchor::MiddleCenter, true);

    GameObject* pic = house::MakeChild(panel, "Creative", {0.5f, 1}, {0.5f, 1}, {0, -190}, {900, 280});
    // White leaves the sprite's own colours; without a creative or a sprite name the box is a
    // plain grey placeholder.
    Image* picture = house::AddImage(pic, creative && !creative->sprite.empty() ? Color::white() : kTrack,
                                     creative ? std::string_view(creative->sprite) : std::string_view());
    picture->raycastTarget = false;

    // Without a creative the ad still opens, titled with the network's name and with an empty
    // body.
    std::string title = creative ? house::Localized(creative->titleTerm, creative->title) : settings.networkName;
    std::string body = creative ? house::Localized(creative->textTerm, creative->text) : std::string();
    house::AddLabel(house::MakeChild(panel, "Title", {0.5f, 0}, {0.5f, 0}, {0, 225}, {900, 56}), title, 40,
                    Color::white(), TextAnchor::MiddleCenter, true);
    house::AddLabel(house::MakeChild(panel, "Body", {0.5f, 0}, {0.5f, 0}, {0, 165}, {900, 64}), body, 26,
                    Color{0.85f, 0.88f, 0.95f, 1});
    // Empty only until Open calls Refresh.
    status_ = house::AddLabel(house::MakeChild(panel, "Status", {0.5f, 0}, {0.5f, 0}, {0, 95}, {900, 44}), "", 28,
                              kAccent);

    if (mode_ == Mode::Rewarded) {
        GameObject* track = house::MakeChild(panel, "Progress", {0.5f, 0}, {0.5f, 0}, {0, 45}, {840, 22});
        house::AddImage(track, kTrack)->raycastTarget = false;
        // The fill grows from the left: its right anchor follows the playback.
        GameObject* fill = house::MakeChild(track, "Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0});
        // Both anchors start at the left edge and the size is zero, so the bar is empty until
        // Refresh moves its right anchor. For an interstitial progress_ stays null.
        progress_ = house::AddImage(fill, kAccent);
        progress_->raycastTarget = false;
    }

    GameObject* close = house::MakeChild(panel, "Close", {1, 1}, {1, 1}, {-44, -44}, {72, 72});
    house::AddImage(close, Color{0, 0, 0, 0.75f});
    // Labels ignore taps, so a tap on the cross lands on the box behind it, which carries the
    // button.
    house::AddLabel(house::MakeChild(close, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "\u00D7", 52, Color::white(),
                    TextAnchor::MiddleCenter, true);
    auto* button = close->AddComponent<Button>();
    button->onClick.AddListener(this, &HouseAdView::OnCloseClicked);
    closeButton_ = close;
}

bool HouseAdView::closeShown() const { return closeButton_ && closeButton_->activeSelf(); }

void HouseAdView::Update() {
    // A closed ad's clock stands still, so a rewarded ad closed early can't be reported as watched
    // later.
    if (closed_) return;
    // Real time: the game stands still while the ad plays.
    elapsed_ += Time::unscaledDeltaTime();
    if (mode_ == Mode::Rewarded && !watched_ && elapsed_ >= watchFor_) {
        // Set before the call, so the report goes out once and the owner already sees
        // watchedToEnd() as true.
        watched_ = true;
        if (owner_) owner_->OnViewWatchedToEnd(this);
    }
    Refresh();
}

void HouseAdView::Refresh() {
    // Rounded up, so 3.2 seconds left reads 4 and the last part of a second still reads 1; past
    // the end it stays at 0.
    auto secondsLeft = [](float t) { return static_cast<int>(std::ceil(std::max(0.0f, t))); };
    if (mode_ == Mode::Interstitial) {
        bool canClose = elapsed_ >= closeAfter_;
        if (closeButton_) closeButton_->SetActive(canClose);
        if (status_)
            status_->text = canClose ? house::Localized("HouseAd/CanClose", "You can close the ad now")
                                     : Format(house::Localized("HouseAd/CloseIn", "You can close the ad in {0}"),
                                              secondsLeft(closeAfter_ - elapsed_));
        return;
    }
    // A rewarded ad can be closed at any time; before its end the reward is lost.
    if (closeButton_) closeButton_->SetActive(true);
    // The right anchor is the share played: 2 of 5 seconds gives 0.4. A playback of zero length
    // shows a full bar instead of dividing by zero.
    if (Image* bar = progress_.get())
        if (auto* rt = dynamic_cast<RectTransform*>(bar->transform()))
            rt->anchorMax = {watchFor_ > 0 ? std::min(1.0f, elapsed_ / watchFor_) : 1.0f, 1};
    if (!status_) return;
    if (!watched_)
        status_->text = Format(house::Localized("HouseAd/RewardIn", "Watch to the end for your reward: {0}"),
                               secondsLeft(watchFor_ - elapsed_));
    else if (noReward_)
        status_->text = house::Localized("HouseAd/Thanks", "Thanks for watching");
    else if (rewardAfterClose_)
        status_->text = house::Localized("HouseAd/CloseForReward", "Close the ad to collect your reward");
    else
        status_->text = house::Localized("HouseAd/RewardGranted", "Reward granted!");
}

void HouseAdView::OnCloseClicked() {
    // Scripts can call this too, so a call before the button is shown, or a second one, does
    // nothing. closed_ is set before the owner is told, which keeps a nested call from reporting
    // twice.
    if (closed_ || !closeShown()) return;
    closed_ = true;
    if (owner_) owner_->OnViewClosed(this);
}

}  // namespace sdk
