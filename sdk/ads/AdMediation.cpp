#include "sdk/ads/AdMediation.h"

#include "engine/core/engine.h"
#include "sdk/ads/HouseAdMediation.h"

namespace sdk {

AdMediation& AdMediation::Instance() {
    if (!instance_) instance_ = std::make_unique<HouseAdMediation>();
    return *instance_;
}

void AdMediation::Install(std::unique_ptr<AdMediation> service) { instance_ = std::move(service); }

void AdMediation::Post(std::function<void()> callback) {
    if (!callback) return;
    if (invokeOnMainThread_) pending_.push_back(std::move(callback));
    else callback();
}

void AdMediation::DispatchPending() {
    // Callbacks posted while these run (a reload asked for inside a hidden handler) wait a frame.
    std::vector<std::function<void()>> now;
    now.swap(pending_);
    for (auto& callback : now) {
        try {
            callback();
        } catch (const std::exception& e) {
            vb::Engine::ReportException(&e, "AdMediation callback");
        }
    }
}

// Delivers the service's callbacks at the start of each frame, and ends the service with the run.
class AdMediationSystem : public vb::EngineSystem {
public:
    void PollEvents() override {
        if (!AdMediation::instance_) return;
        AdMediation::instance_->Update();
        AdMediation::instance_->DispatchPending();
    }
    void Shutdown() override { AdMediation::instance_.reset(); }
};
// After input (10) and the network (15): a transfer's result and a tap of this frame are in place.
VB_ENGINE_SYSTEM(AdMediationSystem, 16);

}  // namespace sdk
