// The daily-reward progress: the player may claim one reward per calendar day (UTC); each claim
// raises the claim count by one, and a spawn item with a required day is unlocked for good once the
// count reaches it. Missed days cost nothing and nothing is reset. The count and the time of the
// last claim live in the preferences store; the current time is fetched once from an internet clock
// (a GET with a time-out), and when that fails the device's UTC time stands in. The clock is a
// snapshot: it does not move on while the scene runs.
#pragma once
#include <string>

#include "engine/core/datetime.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "game/Singleton.h"

namespace game {

// The reply of the internet clock: {"datetime": "2025-03-09T12:34:56.123456+00:00", ...}.
struct WorldTimeAPIResponse {
    std::string datetime;
};

class DailyRewardManager : public vb::Behaviour, public SceneSingleton<DailyRewardManager> {
    VB_COMPONENT(DailyRewardManager, vb::Behaviour)
public:
    static constexpr const char* TotalClaimsKey = "DailyReward_TotalClaims";
    static constexpr const char* LastClaimKey = "DailyReward_LastClaimUtc";

    // Empty: the address of the settings asset NetworkConfig.
    std::string timeApiUrl;
    // Test override of the editor; inert in the game.
    bool useDebugDay = false;
    int debugCurrentDay = 1;
    bool debugRewardClaimedToday = false;
    VB_FIELDS(timeApiUrl, useDebugDay, debugCurrentDay, debugRewardClaimedToday)

    int TotalClaims() const { return _totalClaims; }
    bool IsTimeLoaded() const { return _isTimeLoaded; }
    vb::DateTime currentServerTimeUtc() const { return _currentServerTimeUtc; }
    vb::DateTime lastClaimTimeUtc() const { return _lastClaimTimeUtc; }

    bool IsItemUnlocked(int requiredDay) const;
    bool IsRewardAvailable() const;
    void ClaimReward();
    // Designer commands.
    void SimulateNextDay();
    void ResetProgress();
    VB_METHODS(ClaimReward, SimulateNextDay, ResetProgress)

    void Awake() override;

private:
    bool DebugDay() const;
    void LoadData();
    void SaveData();
    vb::Routine FetchServerTime();

    int _totalClaims = 0;
    vb::DateTime _lastClaimTimeUtc = vb::DateTime::MinValue();
    bool _isTimeLoaded = false;
    vb::DateTime _currentServerTimeUtc;
};

}  // namespace game
