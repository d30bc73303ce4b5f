/*
 * Draws the banner strip and keeps it placed on screen. Create builds it hidden with its picture,
 * title and badge; ScreenRect turns the size in density-independent units and the chosen position
 * into pixels inside the safe area, and Layout applies that to the strip and refits its children.
 * The root canvas is not scaled, so one canvas unit is one pixel and the computed rectangle can be
 * used directly.
 */
#include "sdk/ads/HouseBannerView.h"

#include <algorithm>

#include "engine/core/registration.h"
#include "engine/platform/screen.h"
#include "sdk/ads/HouseAdMediation.h"
#include "sdk/ads/HouseAdWidgets.h"

namespace sdk {
using namespace vb;

VB_REGISTER(HouseBannerView);

namespace {
constexpr int kSortingOrder = 30000;
}

HouseBannerView* HouseBannerView::Create(const HouseAdCreative* creative) {
    GameObject* root = house::MakeOverlayRoot("HouseBanner", kSortingOrder, false);
    auto* view = root->AddComponent<HouseBannerView>();
    // Anchored to the bottom left corner of the screen, which is where ScreenRect measures from.
    // The size is a placeholder until the first Layout, which SetVisible runs below.
    GameObject* strip = house::MakeChild(root, "Strip", {0, 0}, {0, 0}, {0, 0}, {320, 50});
    house::AddImage(strip, Color{0.96f, 0.97f, 1, 1});
    view->strip_ = dynamic_cast<RectTransform*>(strip->transform());
    // Children scale with the strip: anchored by fractions of it.
    GameObject* pic = house::MakeChild(strip, "Creative", {0.01f, 0.1f}, {0.16f, 0.9f}, {0, 0}, {0, 0});
    view->picture_ = dynamic_cast<RectTransform*>(pic->transform());
    house::AddImage(pic, Color::white(), creative ? std::string_view(creative->sprite) : std::string_view())
        ->raycastTarget = false;
    std::string title = creative ? house::Localized(creative->titleTerm, creative->title) : std::string("House");
    view->title_ = house::AddLabel(house::MakeChild(strip, "Title", {0.18f, 0}, {0.84f, 1}, {0, 0}, {0, 0}), title, 20,
                                   Color{0.1f, 0.12f, 0.2f, 1}, TextAnchor::MiddleLeft, true);
    GameObject* badge = house::MakeChild(strip, "AdBadge", {0.85f, 0.25f}, {0.99f, 0.75f}, {0, 0}, {0, 0});
    view->badgeBox_ = dynamic_cast<RectTransform*>(badge->transform());
    house::AddImage(badge, Color{1, 235 / 255.0f, 4 / 255.0f, 1})->raycastTarget = false;
    view->badge_ = house::AddLabel(house::MakeChild(badge, "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}),
                                   house::Localized("HouseAd/Badge", "AD"), 14, Color::black(), TextAnchor::MiddleCenter,
                                   true);
    view->SetVisible(false);
    return view;
}

float HouseBannerView::PixelsPerDp() {
    float dpi = Screen::dpi();
    // A screen that reports no density is taken as one pixel per unit.
    return dpi > 0 ? dpi / kDpPerInch : 1.0f;
}

float HouseBannerView::HeightDp() const {
    if (!adaptive) return heightDp;
    // Keeps the 320 x 50 shape within limits: a width of 480 gives 75, 320 or less gives 50, and
    // 576 or more gives 90.
    return std::clamp(widthDp * 50.0f / 320.0f, 50.0f, 90.0f);
}

Rect HouseBannerView::ScreenRect() const {
    Rect safe = Screen::safeArea();
    // Capped at the safe area. With 3 pixels per unit and a safe width of 1080, a width of 320
    // becomes 960 pixels, leaving 60 on each side when centred.
    float w = std::min(widthDp * PixelsPerDp(), safe.width);
    float h = std::min(HeightDp() * PixelsPerDp(), safe.height);
    float x = safe.x + (safe.width - w) * 0.5f, y = safe.y;
    // The two switches are independent, one per axis. What they leave to the default keeps the
    // start value: centred across, and at the bottom, since y grows upwards.
    switch (position) {
        case BannerPosition::TopLeft: case BannerPosition::CenterLeft: case BannerPosition::BottomLeft:
            x = safe.x;
            break;
        case BannerPosition::TopRight: case BannerPosition::CenterRight: case BannerPosition::BottomRight:
            x = safe.x + safe.width - w;
            break;
        default: break;
    }
    switch (position) {
        case BannerPosition::TopLeft: case BannerPosition::TopCenter: case BannerPosition::TopRight:
            y = safe.y + safe.height - h;
            break;
        case BannerPosition::Centered: case BannerPosition::CenterLeft: case BannerPosition::CenterRight:
            y = safe.y + (safe.height - h) * 0.5f;
            break;
        default: break;
    }
    return {x, y, w, h};
}

void HouseBannerView::SetVisible(bool visible) {
    // Only the strip is switched, not the root that carries this component, so a hidden banner
    // goes on being laid out and appears in the right place.
    if (strip_) strip_->gameObject()->SetActive(visible);
    Layout();
}

void HouseBannerView::Layout() {
    RectTransform* rt = strip_.get();
    if (!rt) return;
    Rect r = ScreenRect();
    // Written only when the strip moves, so a banner at rest costs its canvas nothing per frame.
    Vector2 pos{r.x, r.y}, size{r.width, r.height};
    // The pivot is part of the test, so a strip that has not had its pivot set is laid out even if
    // its numbers already match. Returning here also skips the children, which are refitted only
    // when the strip changes.
    if (rt->anchoredPosition == pos && rt->sizeDelta == size && rt->pivot == Vector2{0, 0}) return;
    // With the pivot in its lower left corner, the strip's position is the x and y of the
    // rectangle.
    rt->pivot = {0, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    // A strip too narrow for its title shows the picture and the badge only.
    bool narrow = r.width < 6 * r.height;
    if (Text* t = title_.get()) t->gameObject()->SetActive(!narrow);
    if (RectTransform* p = picture_.get()) {
        p->anchorMin = {0.01f, 0.1f};
        // The picture takes the title's room: for a strip 50 high this happens below a width of
        // 300, so 320 x 50 keeps its title.
        p->anchorMax = {narrow ? 0.62f : 0.16f, 0.9f};
    }
    if (RectTransform* b = badgeBox_.get()) {
        b->anchorMin = {narrow ? 0.64f : 0.85f, 0.25f};
        b->anchorMax = {0.99f, 0.75f};
    }
    // The texts grow with the strip, which is sized in density-independent units.
    if (Text* t = title_.get()) t->fontSize = std::max(8, static_cast<int>(r.height * 0.36f));
    if (Text* t = badge_.get()) {
        // Rounded down: a strip 75 pixels high gives 19 here and 27 for the title.
        t->fontSize = std::max(6, static_cast<int>(r.height * 0.26f));
        // A longer word than "AD" ("РЕКЛАМА") is one word that cannot wrap: smaller, so it shows whole.
        RectTransform* b = badgeBox_.get();
        // Reads the anchors set above, so it must follow them. A strip 480 wide has a badge of
        // 0.14 of that, and 0.92 of the badge leaves about 61 pixels for the word.
        const float room = b ? 0.92f * r.width * (b->anchorMax.x - b->anchorMin.x) : 0;
        // Measured at the font size just set. If the word needs 80 pixels at size 19 and has 61,
        // the size drops to 14.
        const float need = t->preferredWidth();
        if (room > 0 && need > room) t->fontSize = std::max(4, static_cast<int>(t->fontSize * room / need));
    }
}

// Checking each frame picks up a rotated screen, a new safe area or a changed width or position
// without anyone asking for a layout.
void HouseBannerView::LateUpdate() { Layout(); }

}  // namespace sdk
