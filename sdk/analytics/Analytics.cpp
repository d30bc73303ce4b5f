/*
 * Keeps the single analytics service: made on first use, replaced by Install and released when the
 * engine shuts its systems down.
 */
#include "sdk/analytics/Analytics.h"

#include "engine/core/engine.h"
#include "sdk/analytics/FileAnalytics.h"

namespace sdk {

Analytics& Analytics::Instance() {
    if (!instance_) instance_ = std::make_unique<FileAnalytics>();
    return *instance_;
}

// Destroys the service held before, so references from Instance must not be kept across this call.
void Analytics::Install(std::unique_ptr<Analytics> service) { instance_ = std::move(service); }

namespace {
class AnalyticsSystem : public vb::EngineSystem {
public:
    void Shutdown() override { Analytics::Release(); }
};
VB_ENGINE_SYSTEM(AnalyticsSystem, 18);
}  // namespace

}  // namespace sdk
