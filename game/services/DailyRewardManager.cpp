/*
 * Grants at most one reward per UTC calendar day and counts the claims. Awake restores the count
 * and the last claim time from the preferences, then starts a coroutine that reads the clock once.
 * Outside the debug override IsRewardAvailable answers false until that coroutine has set
 * _isTimeLoaded. ClaimReward repeats the same test, updates both values and stores them;
 * IsItemUnlocked then reads the raised count.
 */
#include "game/services/DailyRewardManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/registration.h"
#include "engine/net/http.h"
#include "engine/platform/application.h"
#include "game/services/NetworkConfig.h"

namespace game {
using namespace vb;

VB_REGISTER(DailyRewardManager);

namespace {
bool NeverClaimed(const DateTime& t) { return t.Ticks() == DateTime::MinValue().Ticks(); }

// The JSON body of the clock. Throws when the body is not a JSON object; a missing or non-text
// "datetime" reads as empty.
WorldTimeAPIResponse ReadReply(const std::string& body) {
    nlohmann::json j;
    std::string error;
    // ParseJson reports failure by its return value; throwing here lets FetchServerTime handle bad
    // text and a wrong shape in one catch.
    if (!ParseJson(body, j, error)) throw std::runtime_error(error);
    if (!j.is_object()) throw std::runtime_error("JSON must represent an object type.");
    WorldTimeAPIResponse r;
    if (auto it = j.find("datetime"); it != j.end() && it->is_string()) r.datetime = it->get<std::string>();
    return r;
}
}  // namespace

void DailyRewardManager::Awake() {
    // A second manager removes its object at the end of the frame; until then it works like the first.
    ClaimInstance();
    LoadData();
    StartCoroutine(FetchServerTime());
}

bool DailyRewardManager::DebugDay() const { return Application::isEditor() && useDebugDay; }

void DailyRewardManager::LoadData() {
    _totalClaims = PlayerPrefs::GetInt(TotalClaimsKey, 0);
    std::string last = PlayerPrefs::GetString(LastClaimKey, "");
    DateTime t;
    // Missing or unreadable text falls back to MinValue, the mark that NeverClaimed tests for, so
    // the next reward is open as soon as the clock is loaded.
    if (!last.empty() && DateTime::TryParse(last, t)) _lastClaimTimeUtc = t.ToUniversalTime();
    else _lastClaimTimeUtc = DateTime::MinValue();
}

void DailyRewardManager::SaveData() {
    PlayerPrefs::SetInt(TotalClaimsKey, _totalClaims);
    PlayerPrefs::SetString(LastClaimKey, _lastClaimTimeUtc.ToString("o"));
    PlayerPrefs::Save();
}

Routine DailyRewardManager::FetchServerTime() {
    const NetworkConfig& cfg = NetworkConfig::Get();
    std::string url = timeApiUrl.empty() ? cfg.timeApiUrl : timeApiUrl;
    // The request is owned here: a manager destroyed while it waits releases it with this routine.
    auto req = HttpRequest::Get(url, cfg.timeRequestTimeoutSeconds);
    co_await req;
    if (!req->success()) {
        Debug::LogWarning("[DailyReward] Failed to fetch server time: " + req->error() + ". Using local Utc.");
        // The device clock also counts as loaded, so a player without a network can still claim.
        _currentServerTimeUtc = DateTime::UtcNow();
        _isTimeLoaded = true;
        co_return;
    }
    try {
        WorldTimeAPIResponse reply = ReadReply(req->text());
        DateTime t;
        if (!reply.datetime.empty() && DateTime::TryParse(reply.datetime, t)) {
            // Converting first makes the later date comparison use UTC days:
            // 2025-03-09T23:30-05:00 becomes 04:30 on 10 March.
            _currentServerTimeUtc = t.ToUniversalTime();
            _isTimeLoaded = true;
            Debug::Log("[DailyReward] Server time loaded: {0}", _currentServerTimeUtc);
        }
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[DailyReward] Failed to parse time: ") + e.what());
    }
}

// A required day is compared with the number of claims, not with the calendar: after 3 claims day
// 3 is open and day 4 is locked. Under the debug override with debugCurrentDay 3, days 1 and 2 are
// open and day 3 opens once today's debug reward is claimed.
bool DailyRewardManager::IsItemUnlocked(int requiredDay) const {
    if (requiredDay <= 0) return true;
    if (DebugDay())
        return requiredDay < debugCurrentDay || (requiredDay == debugCurrentDay && debugRewardClaimedToday);
    return _totalClaims >= requiredDay;
}

bool DailyRewardManager::IsRewardAvailable() const {
    if (DebugDay()) return !debugRewardClaimedToday;
    if (!_isTimeLoaded) return false;
    if (NeverClaimed(_lastClaimTimeUtc)) return true;
    // Only the dates count, not the hours between: a claim at 23:50 allows another at 00:05. An
    // equal or earlier date, as after the clock was set back, gives nothing.
    return _currentServerTimeUtc.Date() > _lastClaimTimeUtc.Date();
}

void DailyRewardManager::ClaimReward() {
    // A second call finds the last claim on the same date as the clock, or the debug flag set, and
    // changes nothing.
    if (!IsRewardAvailable()) return;
    ++_totalClaims;
    if (DebugDay()) debugRewardClaimedToday = true;
    _lastClaimTimeUtc = _currentServerTimeUtc;
    SaveData();
    Debug::Log("[DailyReward] Reward claimed! Total claims: {0}", _totalClaims);
}

void DailyRewardManager::SimulateNextDay() {
    // Never claimed: already claimable, and the earliest date has no day before it.
    if (!NeverClaimed(_lastClaimTimeUtc)) _lastClaimTimeUtc = _lastClaimTimeUtc.AddDays(-1);
    Debug::Log("[DailyReward] Simulated next day. Click Claim to test.");
}

void DailyRewardManager::ResetProgress() {
    PlayerPrefs::DeleteKey(TotalClaimsKey);
    PlayerPrefs::DeleteKey(LastClaimKey);
    _totalClaims = 0;
    _lastClaimTimeUtc = DateTime::MinValue();
    Debug::Log("[DailyReward] Progress reset.");
}

}  // namespace game
