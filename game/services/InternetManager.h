// The connectivity watch: it answers whether the device has a network now (`IsConnected`) and
// announces changes it finds by polling every 5 s of game time (`OnConnectionStatusChanged`). The
// answer is the machine's real state: a network interface that is up with an address, or, when the
// settings name an address to check, whether that address answered the last HEAD request.
#pragma once
#include <string>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "game/Singleton.h"

namespace game {

class InternetManager : public vb::Behaviour, public PersistentSingleton<InternetManager> {
    VB_COMPONENT(InternetManager, vb::Behaviour)
public:
    static constexpr float PollSeconds = 5;

    vb::Event<bool> OnConnectionStatusChanged;

    // Asked now, not the state of the last poll.
    bool IsConnected() const { return GetConnectionStatus(); }
    bool GetConnectionStatus() const;
    // One poll (also called by the repeating delayed call).
    void CheckConnection();
    VB_METHODS(CheckConnection)

    bool polledState() const { return _isConnected; }

    void Awake() override;
    void Start() override;

private:
    void Evaluate();
    vb::Routine Probe(std::string url, double timeout);

    bool _isConnected = true;
    bool probeRunning_ = false;
    bool probeAnswered_ = true;  // until the first probe ends, the address counts as reachable
};

}  // namespace game
