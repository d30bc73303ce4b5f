/*
 * Holds the quality settings in one file-wide state and passes the two frame-pacing values on to
 * the render system while one exists. Setters correct their input before storing it, and the
 * pacing getters prefer the render system's own value. RenderSystem::Init calls Reset last, so
 * each start drops earlier changes.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>

#include "engine/render/render_system.h"

namespace vb {
namespace QualitySettings {

namespace {
struct State {
    std::vector<std::string> names{"Low", "Medium", "High"};
    int level = 2;
    int vSyncCount = 1;
    int targetFrameRate = -1;
    ShadowQuality shadows = ShadowQuality::All;
    int antiAliasing = 2;
    int particleRaycastBudget = 256;
};
State g_state;

}  // namespace

void Reset() {
    g_state = State{};
    if (RenderSystem* r = RenderSystem::Get()) {
        // The render system's setter also switches vsync on the renderer, so an equal value is not
        // sent again.
        if (r->vSyncCount() != g_state.vSyncCount) r->set_vSyncCount(g_state.vSyncCount);
        r->set_targetFrameRate(g_state.targetFrameRate);
    }
}

const std::vector<std::string>& names() { return g_state.names; }
int GetQualityLevel() { return g_state.level; }
void SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    // With three names, 7 becomes 2 and -1 becomes 0. The list must not be empty, or the upper
    // bound would be -1, below the lower one. The other settings stay as they are.
    g_state.level = std::clamp(index, 0, static_cast<int>(g_state.names.size()) - 1);
}

int vSyncCount() {
    // The stored copy answers only while no render system exists.
    if (RenderSystem* r = RenderSystem::Get()) return r->vSyncCount();
    return g_state.vSyncCount;
}
void set_vSyncCount(int n) {
    g_state.vSyncCount = std::max(0, n);
    if (RenderSystem* r = RenderSystem::Get()) r->set_vSyncCount(g_state.vSyncCount);
}
int targetFrameRate() {
    if (RenderSystem* r = RenderSystem::Get()) return r->targetFrameRate();
    return g_state.targetFrameRate;
}
void set_targetFrameRate(int fps) {
    g_state.targetFrameRate = fps;
    if (RenderSystem* r = RenderSystem::Get()) r->set_targetFrameRate(fps);
}

ShadowQuality shadows() { return g_state.shadows; }
void set_shadows(ShadowQuality s) { g_state.shadows = s; }
int antiAliasing() { return g_state.antiAliasing; }
void set_antiAliasing(int samples) {
    // Multisampling takes 0, 2, 4 or 8 samples; other counts round down to one of them.
    int s = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
    g_state.antiAliasing = s;
}
int particleRaycastBudget() { return g_state.particleRaycastBudget; }
void set_particleRaycastBudget(int n) { g_state.particleRaycastBudget = std::max(0, n); }

}  // namespace QualitySettings
}  // namespace vb
