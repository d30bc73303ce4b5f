/*
 * Keeps the single attribution service: the file-backed one is made on first use unless another
 * was installed, and shutdown releases it.
 */
#include "sdk/attribution/Attribution.h"

#include "engine/core/engine.h"
#include "sdk/attribution/FileAttribution.h"

namespace sdk {

Attribution& Attribution::Instance() {
    if (!instance_) instance_ = std::make_unique<FileAttribution>();
    return *instance_;
}

// The service held before is destroyed here, and references to it with it.
void Attribution::Install(std::unique_ptr<Attribution> service) { instance_ = std::move(service); }

namespace {
class AttributionSystem : public vb::EngineSystem {
public:
    void Shutdown() override { Attribution::Release(); }
};
VB_ENGINE_SYSTEM(AttributionSystem, 17);
}  // namespace

}  // namespace sdk
