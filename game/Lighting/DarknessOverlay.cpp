/*
 * Awake builds the texture first, because the light camera and the quad's material both take it,
 * then the cameras and the quad, and ends by switching everything off. SetDarkness turns the built
 * parts on or off together and raises the event. While night is on, Follow copies the main
 * camera's position and zoom to those parts after each frame's updates and remakes the texture
 * when the screen size changes. Each part is checked before use, so the same path runs when the
 * shader was missing and nothing was built.
 */
#include "game/Lighting/DarknessOverlay.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "game/ProjectNames.h"

namespace game {
using namespace vb;

VB_REGISTER(DarknessOverlay);

// When the instance cannot be claimed or there is no main camera, nothing is built, no event is
// raised and the shared night state stays as it was.
void DarknessOverlay::Awake() {
    if (!ClaimInstance()) return;
    _mainCamera = Camera::main();
    if (!_mainCamera) return;
    // The main camera never draws the lights themselves, nor the quad: the light camera and the
    // overlay camera do. Also when the overlay cannot be drawn, so lights never show by day.
    _mainCamera->cullingMask &= ~(Layer::Lights.maskBit() | Layer::DarknessOverlay.maskBit());
    // A shader set in the field wins; the lookup by name is only the fallback.
    if (!overlayShader) overlayShader = Shader::Find(shaderLookupName);
    if (!overlayShader) {
        if (!_missingShaderLogged) {
            _missingShaderLogged = true;
            Debug::LogError("DarknessOverlay: the shader \"" + shaderLookupName +
                            "\" is missing; night mode is not drawn.");
        }
    } else {
        CreateRenderTexture();
        CreateLightCamera();
        CreateOverlayCamera();
        CreateOverlayQuad();
    }
    // Runs with or without the parts: the night state is static and may still be on from an
    // earlier scene, and listeners hear that this one starts by day.
    SetDarkness(false);
}

Color DarknessOverlay::ClearColor() const {
    // An intensity of 0.7 gives grey 0.3, so unlit areas keep 30% of their brightness. Values
    // outside 0 to 1 are clamped: 1.5 gives black, -1 gives white, which changes nothing when
    // multiplied.
    float g = 1 - std::clamp(darknessIntensity, 0.0f, 1.0f);
    return {g, g, g, 1};
}

void DarknessOverlay::CreateRenderTexture() {
    // This replaces only the member. A camera or material that already holds the old texture must
    // be given the new one by the caller, as Follow does.
    if (_lightRT) _lightRT->Release();
    _lastWidth = Screen::width();
    _lastHeight = Screen::height();
    // A 1920 by 1080 screen at downscale 2 gives 960 by 540. The clamp also rules out dividing by
    // zero, and each side keeps at least one pixel when the screen reports a size of 0.
    const int d = std::clamp(downscale, 1, 4);
    _lightRT = std::make_shared<RenderTexture>(std::max(1, _lastWidth / d), std::max(1, _lastHeight / d), 0,
                                               RenderTextureFormat::ARGB32);
    _lightRT->set_filterMode(FilterMode::Bilinear);
    _lightRT->Create();
}

// Cameras draw in order of depth: with the main camera at 0 this one is at -1 and the overlay
// camera at 1, so the texture is filled before the quad reads it in the same frame.
void DarknessOverlay::CreateLightCamera() {
    GameObject* g = GameObject::Create("LightCamera");
    g->transform()->SetParent(transform(), false);
    Camera* cam = g->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = _mainCamera->orthographicSize;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = ClearColor();
    cam->cullingMask = Layer::Lights.maskBit();
    cam->targetTexture = _lightRT;
    cam->depth = _mainCamera->depth - 1;  // before the main camera
    cam->nearClipPlane = 0.01f;
    cam->farClipPlane = 1000;
    g->transform()->set_position(_mainCamera->transform()->position());
    _lightCamera = cam;
}

void DarknessOverlay::CreateOverlayCamera() {
    GameObject* g = GameObject::Create("OverlayCamera");
    g->transform()->SetParent(transform(), false);
    Camera* cam = g->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = _mainCamera->orthographicSize;
    cam->clearFlags = CameraClearFlags::Nothing;  // over what the main camera drew
    cam->cullingMask = Layer::DarknessOverlay.maskBit();
    // Shares the main camera's target, so the quad lands on the same picture even when that is a
    // texture.
    cam->targetTexture = _mainCamera->targetTexture;
    cam->depth = _mainCamera->depth + 1;  // right after the main camera
    cam->nearClipPlane = 0.01f;
    cam->farClipPlane = 1000;
    g->transform()->set_position(_mainCamera->transform()->position());
    _overlayCamera = cam;
}

std::shared_ptr<Mesh> DarknessOverlay::CreateQuadMesh() {
    auto mesh = std::make_shared<Mesh>();
    // A square of side 1 centred on its origin, so the quad's local scale is its size in world
    // units.
    mesh->vertices = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles run clockwise as seen from negative z, towards a camera that looks along
    // positive z.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

void DarknessOverlay::CreateOverlayQuad() {
    GameObject* g = GameObject::Create("DarknessQuad");
    g->transform()->SetParent(transform(), false);
    g->set_layer(Layer::DarknessOverlay.number());
    g->AddComponent<MeshFilter>()->mesh = CreateQuadMesh();
    auto* mr = g->AddComponent<MeshRenderer>();
    _overlayMaterial = std::make_shared<Material>(overlayShader);
    _overlayMaterial->mainTexture = _lightRT;
    mr->sharedMaterial = _overlayMaterial;
    mr->set_sortingLayerName(SortingLayer::DarknessOverlay.name);
    mr->sortingOrder = 0;
    mr->shadowCastingMode = ShadowCastingMode::Off;
    mr->receiveShadows = false;
    // Must be stored before the call below, which returns at once while there is no quad.
    _overlayQuad = g;
    UpdateQuadScale();
}

// The orthographic size is half the height of the view: size 5 at aspect 1.6 gives a quad of 16 by
// 10 units. The values used are kept so that Follow can tell when they change.
void DarknessOverlay::UpdateQuadScale() {
    if (!_overlayQuad || !_mainCamera) return;
    _lastOrthoSize = _mainCamera->orthographicSize;
    _lastAspect = _mainCamera->aspect();
    _overlayQuad->transform()->set_localScale({_lastAspect * 2 * _lastOrthoSize, 2 * _lastOrthoSize, 1});
}

void DarknessOverlay::SetDarkness(bool on) {
    _isActive = on;
    if (Camera* c = _lightCamera.get()) c->set_enabled(on);
    if (Camera* c = _overlayCamera.get()) c->set_enabled(on);
    if (GameObject* q = _overlayQuad.get()) q->SetActive(on);
    // Switched on after this frame's follow step (by a later LateUpdate, or between frames): follow
    // now, so the first dark frame is already in place.
    if (on) Follow();
    // Raised last, so a listener finds the new state and the parts already switched.
    OnDarknessChanged.Raise(on);
}

// Needs a live main camera, which Follow has checked. The clear colour is computed anew each time,
// so a changed darknessIntensity shows while night is on.
void DarknessOverlay::FollowMainCamera() {
    Camera* main = _mainCamera.get();
    const Vector3 p = main->transform()->position();
    if (Camera* c = _lightCamera.get()) {
        c->orthographicSize = main->orthographicSize;
        c->transform()->set_position(p);
        c->backgroundColor = ClearColor();
    }
    if (Camera* c = _overlayCamera.get()) {
        c->orthographicSize = main->orthographicSize;
        c->transform()->set_position(p);
    }
}

void DarknessOverlay::LateUpdate() {
    if (_isActive) Follow();
}

void DarknessOverlay::Follow() {
    if (!_mainCamera || !_overlayQuad) return;
    if (Screen::width() != _lastWidth || Screen::height() != _lastHeight) {
        CreateRenderTexture();
        if (Camera* c = _lightCamera.get()) c->targetTexture = _lightRT;
        if (_overlayMaterial) _overlayMaterial->mainTexture = _lightRT;
    }
    FollowMainCamera();
    Camera* main = _mainCamera.get();
    if (!Mathf::Approximately(main->orthographicSize, _lastOrthoSize) || !Mathf::Approximately(main->aspect(), _lastAspect))
        UpdateQuadScale();
    const Vector3 p = main->transform()->position();
    // Only x and y follow. At the camera's own z the quad would lie nearer than the near plane and
    // be cut away.
    _overlayQuad->transform()->set_position({p.x, p.y, 0});
}

void DarknessOverlay::OnDestroy() {
    if (_lightRT) _lightRT->Release();
    _lightRT.reset();
    _overlayMaterial.reset();
}

}  // namespace game
