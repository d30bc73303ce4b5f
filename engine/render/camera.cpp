/*
 * Keeps a registry of constructed cameras, from which main() and allCameras() pick the live ones,
 * and converts points between world, viewport and screen space for an orthographic view. The
 * destructor removes entries by swapping, so registry order says nothing about age and both
 * lookups compare creation_ instead. The screen conversions go through the viewport ones, whose
 * width follows aspect() and so the target texture or the screen.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"
#include "engine/platform/screen.h"
#include "engine/render/texture.h"

namespace vb {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> r;
    return r;
}
uint64_t g_cameraCreation = 0;

bool Live(const Camera* c) {
    const GameObject* g = c->gameObject();
    return g && c->alive() && !g->isTemplate() && c->enabled() && g->activeInHierarchy() && !c->destroyPending();
}
}  // namespace

Camera::Camera() {
    auto& reg = Registry();
    registryIndex_ = reg.size();
    reg.push_back(this);
    creation_ = ++g_cameraCreation;
}

Camera::~Camera() {
    auto& reg = Registry();
    // Constant-time removal: the last entry fills the gap and must learn its new index, or its own
    // destructor would miss it. With three cameras, destroying the one at 0 moves the one at 2
    // there.
    if (registryIndex_ < reg.size() && reg[registryIndex_] == this) {
        reg[registryIndex_] = reg.back();
        reg[registryIndex_]->registryIndex_ = registryIndex_;
        reg.pop_back();
    }
}

const std::vector<Camera*>& Camera::all() { return Registry(); }

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Registry()) {
        if (!Live(c) || !c->gameObject()->CompareTag("MainCamera")) continue;
        if (!best || c->creation_ < best->creation_) best = c;
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (Live(c)) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->creation_ < b->creation_;
    });
    return out;
}

int Camera::pixelWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }
float Camera::aspect() const {
    int h = pixelHeight();
    // A height of zero counts as square, which avoids the division.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Transform* t = transform();
    // In camera axes the visible half extents map to 0..1. With size 5 and aspect 2, a local x of
    // 5 gives (5 / 10 + 1) * 0.5 = 0.75. A zero extent gives the centre, 0.5.
    Vector3 local = t->rotation().inverse() * (world - t->position());
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    float vx = halfW != 0 ? (local.x / halfW + 1.0f) * 0.5f : 0.5f;
    float vy = halfH != 0 ? (local.y / halfH + 1.0f) * 0.5f : 0.5f;
    return {vx, vy, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    Transform* t = transform();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    Vector3 local((vp.x * 2.0f - 1.0f) * halfW, (vp.y * 2.0f - 1.0f) * halfH, vp.z);
    return t->position() + t->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    float w = static_cast<float>(std::max(1, pixelWidth())), h = static_cast<float>(std::max(1, pixelHeight()));
    return ViewportToWorldPoint({s.x / w, s.y / h, s.z});
}

VB_REGISTER(Camera);

}  // namespace vb
