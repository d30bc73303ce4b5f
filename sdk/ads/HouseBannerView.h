// The house banner on screen: a strip of the banner's width (in density-independent units, turned
// into pixels by the screen's dpi) at its position inside the screen's safe area, bottom centre by
// default. It follows the safe area every frame, so a rotation or a new cut-out moves it.
//
// Object names: "HouseBanner" at the root, "HouseBanner/Strip" the strip with "Creative", "Title"
// and "AdBadge" inside.
#pragma once
#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/ads/AdMediation.h"

namespace sdk {

struct HouseAdCreative;

class HouseBannerView : public vb::Behaviour {
    VB_COMPONENT(HouseBannerView, vb::Behaviour)
public:
    static constexpr float kDpPerInch = 160;

    // Made hidden; Show makes it visible.
    static HouseBannerView* Create(const HouseAdCreative* creative);

    BannerPosition position = BannerPosition::BottomCenter;
    bool adaptive = true;
    float widthDp = 320;
    float heightDp = 50;  // the height when not adaptive

    // Pixels per density-independent unit on this screen (1 when the screen reports no dpi).
    static float PixelsPerDp();
    // The strip's height in dp: adaptive banners grow with their width, from 50 to 90 dp.
    float HeightDp() const;
    // The strip's rectangle in screen pixels (origin bottom-left).
    vb::Rect ScreenRect() const;
    void SetVisible(bool visible);

    void LateUpdate() override;

private:
    void Layout();
    vb::Ref<vb::RectTransform> strip_;
    vb::Ref<vb::Text> title_, badge_;
    vb::Ref<vb::RectTransform> picture_, badgeBox_;
};

}  // namespace sdk
