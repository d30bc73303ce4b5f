// The map list: one button a map. A map may ask the player to watch a number of ads first; the ads
// watched are counted per map, for good in the preferences or for the running process only. Choosing
// an available map shows the loading panel, stops a running battle, loads the map through the map
// store, switches the scene objects that belong to each map (its ground, its boundaries, one more
// object) on or off and hides the loading panel after a fixed time of real time. While the list or
// the loading panel is up the game is paused through the pause source Map.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/reset_list.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

class MapSelectionController : public vb::Behaviour {
    VB_COMPONENT(MapSelectionController, vb::Behaviour)
public:
    VB_NESTED_ENUM(AdType, Rewarded = 0, Interstitial = 1)

    // One map of the list, as the designer set it.
    struct MapEntry {
        VB_RECORD(MapEntry)
        vb::Ref<vb::Button> button;
        std::string mapName;           // handed to the map store's LoadMap
        bool isAdRequired = false;
        AdType adType = AdType::Rewarded;
        int requiredAdCount = 1;
        bool saveForever = false;      // progress kept in the preferences; otherwise for this process
        vb::Ref<vb::Text> progressText;
        vb::Ref<vb::GameObject> adIcon;
        // The scene objects of this map, shown only while it is the loaded map.
        vb::Ref<vb::GameObject> tilemapObject, boundariesObject, miscObject;
        VB_FIELDS(button, mapName, isAdRequired, adType, requiredAdCount, saveForever, progressText, adIcon,
                  tilemapObject, boundariesObject, miscObject)
    };

    // The preferences entry of a map that keeps its progress for good.
    static constexpr const char* ProgressKeyPrefix = "MapUnlock_";

    vb::Ref<vb::GameObject> selectionPanel;
    vb::Ref<vb::GameObject> loadingPanel;
    vb::Ref<vb::Button> openButton;
    vb::Ref<vb::Button> closeButton;
    std::vector<MapEntry> mapEntries;
    float loadingTime = 2;               // real seconds the loading panel stays after the load
    vb::Ref<vb::RectTransform> loaderImage;
    float rotationSpeed = 200;           // the spinner's degrees per second, clockwise
    VB_FIELDS(selectionPanel, loadingPanel, openButton, closeButton, mapEntries, loadingTime, loaderImage,
              rotationSpeed)

    // Ads watched per map, for maps that do not keep their progress: lasts until the process ends.
    static inline std::map<std::string, int> sessionProgress;
    VB_RESETTABLE(sessionProgress)

    void OpenMenu();
    void CloseMenu();
    void RefreshUI() { UpdateButtonsUI(); }
    VB_METHODS(OpenMenu, CloseMenu, RefreshUI, HandleAdCompleted)

    void OnMapButtonClicked(const MapEntry& entry);
    // Every completed rewarded ad and every finished interstitial, whoever asked for it.
    void HandleAdCompleted();
    int GetProgress(const MapEntry& entry) const;
    void SetProgress(const MapEntry& entry, int count);
    void UpdateButtonsUI();

    const std::optional<std::string>& pendingMapName() const { return _pendingMapName; }
    bool loading() const { return _loading; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool AdsOff() const;
    bool NeedsAds(const MapEntry& entry) const;
    void RequestAd(AdType type);
    void ForgetPending();
    void ReleaseMapPause();
    vb::Routine LoadMapWithLoadingScreen(std::string mapName);

    std::optional<std::string> _pendingMapName;
    bool _adCompletedHandled = true;
    bool _loading = false;
    bool _holdsMapPause = false;  // this list requested the pause source Map and has not released it
    vb::Ref<vb::Behaviour> _listenedAdService;  // the ad service whose completion events call HandleAdCompleted
};

}  // namespace game
