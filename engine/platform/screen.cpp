/*
 * Keeps the screen's values in globals, where the setters replace unusable sizes and densities.
 */
#include "engine/platform/screen.h"

namespace vb {
namespace Screen {
namespace {
int g_width = 1280;
int g_height = 720;
float g_dpi = 96;
Rect g_safe;  // empty: the whole screen
}  // namespace

int width() { return g_width; }
int height() { return g_height; }
float dpi() { return g_dpi; }

// Worked out on each call, so an unset area follows later size changes.
Rect safeArea() {
    if (g_safe.width <= 0 || g_safe.height <= 0)
        return Rect(0, 0, static_cast<float>(g_width), static_cast<float>(g_height));
    return g_safe;
}

void SetSize(int w, int h) {
    g_width = w > 0 ? w : 1;
    g_height = h > 0 ? h : 1;
}
void SetDpi(float d) { g_dpi = d > 0 ? d : 96; }
void SetSafeArea(const Rect& r) { g_safe = r; }

}  // namespace Screen
}  // namespace vb
