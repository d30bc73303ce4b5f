// The game's video tips: a designer-made list of tip panels, each with an optional short video, each
// shown at most once per installation. A tip opens by itself after its delay (game time) or when a
// button calls ShowTip; while one is open the game holds the pause source Tips and OnStateChanged tells
// the other services (the ad service holds ads back meanwhile). Seen tips are stored as "TipShown_<i>".
//
// A tip's video is a file of the packaged data; before its first play it is copied once into the
// writable data folder (as one atomic write, so a copy cut short is never found and trusted) and then
// always played from there. A tip closed while its video is still being copied or prepared does not
// start playing it. Destroying the system with a tip open releases the pause source and reports the
// tips closed.
#pragma once
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reset_list.h"
#include "engine/ui/selectable.h"
#include "engine/video/video_player.h"

namespace game {

struct TipData {
    VB_RECORD(TipData)
    vb::Ref<vb::GameObject> tipPanel;     // its descendant "Panel/CloseButton" closes it
    vb::Ref<vb::VideoPlayer> videoPlayer; // none: a tip without video
    std::string videoFileName;            // relative to the packaged and to the writable data folder
    float showAfterSeconds = 0;           // opens by itself after this much game time; 0 or less never
    VB_FIELDS(tipPanel, videoPlayer, videoFileName, showAfterSeconds)
};

class UI_TipsSystem : public vb::Behaviour {
    VB_COMPONENT(UI_TipsSystem, vb::Behaviour)
public:
    static constexpr const char* PrefPrefix = "TipShown_";

    static inline vb::Event<bool> OnStateChanged;
    VB_RESETTABLE(OnStateChanged)
    static bool IsAnyTipActive() { return _isAnyTipActive; }

    std::vector<TipData> tipDataList;
    VB_FIELDS(tipDataList)

    void ShowTip(int tipIndex);
    void ResetAllTips();
    VB_METHODS(ShowTip, ResetAllTips)

    // Whether tip i was already shown (false out of range), for tests and tools.
    bool IsTipShown(int tipIndex) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline bool _isAnyTipActive = false;
    VB_RESETTABLE(_isAnyTipActive)

    void CloseTip(int tipIndex);
    void UpdateActiveState(bool isActive);
    vb::Routine ShowTipAfterDelay(int tipIndex, float delay);
    vb::Routine PrepareAndPlayVideo(TipData tip);
    void LoadTipsState();
    void SaveTipsState();
    void OnVideoError(vb::VideoPlayer* source, const std::string& message);
    void OnVideoPrepared(vb::VideoPlayer* source);
    bool IsPanelOpen(int tipIndex) const;

    std::vector<bool> _tipsShown;
    struct CloseListener {
        vb::Ref<vb::Button> button;
        vb::ListenerToken token;
    };
    std::vector<CloseListener> _closeListeners;
    bool _holdsState = false;  // this system opened the tip that is open now
};

}  // namespace game
