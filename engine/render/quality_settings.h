// Graphics quality: the quality levels ("Low", "Medium", "High") and the settings a preset changes.
// Every engine start begins at "High" with the engine's settings (vsync on, no frame cap, all
// shadows, 2 samples of anti-aliasing, a particle ray-cast budget of 256). vSyncCount and
// targetFrameRate pace the frames (they are the render module's, see RenderSystem); the others are
// kept for code that sets them and change nothing in a 2D renderer that draws no shadows, no
// multisampled edges and no particle collisions.
#pragma once
#include <string>
#include <vector>

#include "engine/core/reflection.h"

namespace vb {

VB_ENUM(ShadowQuality, Disable, HardOnly, All)

namespace QualitySettings {

const std::vector<std::string>& names();
int GetQualityLevel();
// Out-of-range levels are clamped to the list. applyExpensiveChanges is kept for code that passes it:
// nothing here is expensive to switch.
void SetQualityLevel(int index, bool applyExpensiveChanges = true);

int vSyncCount();
void set_vSyncCount(int n);      // 0 off, 1 every display refresh; negative counts as 0
int targetFrameRate();           // -1: as fast as vsync (or the display) allows
void set_targetFrameRate(int fps);

ShadowQuality shadows();
void set_shadows(ShadowQuality s);
int antiAliasing();              // samples: 0 (off), 2, 4 or 8
void set_antiAliasing(int samples);
int particleRaycastBudget();
void set_particleRaycastBudget(int n);

// Back to "High" and the engine's settings (the render module's start).
void Reset();

}  // namespace QualitySettings
}  // namespace vb
