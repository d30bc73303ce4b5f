/*
 * Polls the connection and raises an event when the answer changes. CheckConnection either
 * evaluates the network interfaces directly or starts Probe, which stores its answer and evaluates
 * when the request ends. Both ways meet in Evaluate, which compares the answer with the last
 * announced state.
 */
#include "game/services/InternetManager.h"

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/net/http.h"
#include "engine/platform/application.h"
#include "game/services/NetworkConfig.h"

namespace game {
using namespace vb;

VB_REGISTER(InternetManager);

void InternetManager::Awake() { ClaimInstance(); }

void InternetManager::Start() {
    CheckConnection();
    InvokeRepeating("CheckConnection", PollSeconds, PollSeconds);
}

bool InternetManager::GetConnectionStatus() const {
    if (!NetworkConfig::Get().connectivityCheckUrl.empty()) return probeAnswered_;
    return Application::internetReachability() != NetworkReachability::NotReachable;
}

void InternetManager::CheckConnection() {
    const NetworkConfig& cfg = NetworkConfig::Get();
    if (cfg.connectivityCheckUrl.empty()) {
        Evaluate();
        return;
    }
    // The poll ends when the address answers or the request fails; one request at a time.
    if (!probeRunning_) StartCoroutine(Probe(cfg.connectivityCheckUrl, cfg.connectivityCheckTimeoutSeconds));
}

Routine InternetManager::Probe(std::string url, double timeout) {
    probeRunning_ = true;
    auto req = HttpRequest::Head(url, timeout);
    co_await req;
    // Any answer, even an error status, means the address was reached.
    probeAnswered_ = req->responseCode() > 0;
    // Cleared only after the wait, so polls that fall inside a slow request start no second one.
    probeRunning_ = false;
    Evaluate();
}

void InternetManager::Evaluate() {
    bool status = GetConnectionStatus();
    if (status == _isConnected) return;
    // Stored before the event, so a handler that reads polledState sees the new value. The state
    // starts as true, so a first poll that finds a connection announces nothing.
    _isConnected = status;
    OnConnectionStatusChanged.Raise(status);
    Debug::Log("[InternetManager] Connection status changed: {0}", status);
}

}  // namespace game
