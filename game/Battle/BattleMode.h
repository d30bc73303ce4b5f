// The free two-team battle: the player arms a pair of unit templates from the choice panel, taps the
// left half of the world to place the left one or the right half to place the right one, starts the
// battle and watches. The controller counts the living units of each side from the deaths the units
// announce, names the winner once a side is wiped out, and on restart clears the field for the next
// battle, asking for an interstitial ad on every third restart.
//
// The controller never commands units: they start fighting on the battle-started event and report
// their own deaths (side 1 the left team, side 2 the right one).
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace game {

class BattleMode : public vb::Behaviour {
    VB_COMPONENT(BattleMode, vb::Behaviour)
public:
    vb::Ref<vb::GameObject> startBtn;
    vb::Ref<vb::GameObject> battleResultPanel;
    vb::Ref<vb::GameObject> choisePanel;
    vb::Ref<vb::Text> battleResultText;
    vb::Ref<vb::GameObject> objectToPlaceL;
    vb::Ref<vb::GameObject> objectToPlaceR;
    int leftTeamAmount = 0;
    int rightTeamAmount = 0;
    int battleCount = 0;
    VB_FIELDS(startBtn, battleResultPanel, choisePanel, battleResultText, objectToPlaceL, objectToPlaceR,
              leftTeamAmount, rightTeamAmount, battleCount)

    // The result panel shows this battle's result; deaths change nothing more until the restart.
    bool resultShown = false;

    // Terms of the result label; the English texts stand when a language has none.
    static constexpr const char* leftWinTerm = "Battle/LeftTeamWin";
    static constexpr const char* rightWinTerm = "Battle/RightTeamWin";
    static constexpr const char* leftWinText = "Left team win";
    static constexpr const char* rightWinText = "Right team win";

    // Arms `objectA` for the next tap on the left half and `objectB` for the right half.
    void PlaceObjects(vb::GameObject* objectA, vb::GameObject* objectB);
    void StartGame();
    void RestartGame();
    // A unit of side `teamNum` died.
    void ChangeTeamAmount(int teamNum);
    void ShowInterstitialAd();
    // The world point under the pointer (z 0).
    vb::Vector3 GetMousePosition() const;
    VB_METHODS(StartGame, RestartGame, ChangeTeamAmount, ShowInterstitialAd)

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowResult(const char* term, const char* text);
    static bool PointerOverInterface();
    bool subscribed_ = false;
};

}  // namespace game
