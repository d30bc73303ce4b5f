// The night overlay of a scene. A hidden light camera renders only the lights (layer "Lights") into
// a reduced off-screen texture cleared to grey 1 - darknessIntensity; a screen-filling quad draws that
// texture over the view with the multiply shader "Custom/DarknessOverlay", so unlit areas darken and
// lit ones keep their brightness. The main camera stops drawing the lights.
//
// The quad lies on a layer of its own ("DarknessOverlay") and is drawn by a third camera right after
// the main camera, over what the main camera drew: so the overlay covers every world sorting layer,
// front blocks included (they sort on the last sorting layer), while the interface canvases, drawn
// after every camera, stay bright.
//
// Night mode is switched with SetDarkness; the day and night prop calls it through Instance() and
// mirrors OnDarknessChanged. A missing overlay shader is logged once and the overlay is skipped (the
// state and the event still work).
#pragma once
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/reset_list.h"
#include "game/Singleton.h"

namespace vb {
class Camera;
class Material;
class Mesh;
class RenderTexture;
class Shader;
}  // namespace vb

namespace game {

class DarknessOverlay : public vb::Behaviour, public SceneSingleton<DarknessOverlay> {
    VB_COMPONENT(DarknessOverlay, vb::Behaviour)
public:
    static constexpr const char* ShaderName = "Custom/DarknessOverlay";
    // The shader looked up by name when overlayShader is not set (ShaderName; tests point it at a
    // shader that does not exist).
    static inline std::string shaderLookupName = ShaderName;
    VB_RESETTABLE(shaderLookupName)

    // Raised by every SetDarkness call with the new state.
    static inline vb::Event<bool> OnDarknessChanged;
    VB_RESETTABLE(OnDarknessChanged)
    // Night mode is on. Keeps its last value when the overlay is gone, until the next overlay of a
    // scene with a main camera starts it off.
    static bool IsActive() { return _isActive; }

    float darknessIntensity = 0.7f;  // 0 to 1
    int downscale = 2;               // 1 to 4
    std::shared_ptr<vb::Shader> overlayShader;
    VB_FIELDS(darknessIntensity, downscale, overlayShader)

    void SetDarkness(bool on);
    VB_METHODS(SetDarkness)

    // What the overlay built, for tests and tools.
    vb::Camera* lightCamera() const { return _lightCamera.get(); }
    vb::Camera* overlayCamera() const { return _overlayCamera.get(); }
    vb::GameObject* overlayQuad() const { return _overlayQuad.get(); }
    const std::shared_ptr<vb::RenderTexture>& lightTexture() const { return _lightRT; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline bool _isActive = false;
    VB_RESETTABLE(_isActive)
    // Said once per run: every scene with an overlay would say it again.
    static inline bool _missingShaderLogged = false;
    VB_RESETTABLE(_missingShaderLogged)

    void CreateRenderTexture();
    void CreateLightCamera();
    void CreateOverlayCamera();
    void CreateOverlayQuad();
    static std::shared_ptr<vb::Mesh> CreateQuadMesh();
    void UpdateQuadScale();
    void FollowMainCamera();
    // The texture, cameras and quad after the main camera and the screen.
    void Follow();
    vb::Color ClearColor() const;

    vb::Ref<vb::Camera> _mainCamera;
    vb::Ref<vb::Camera> _lightCamera;
    vb::Ref<vb::Camera> _overlayCamera;
    std::shared_ptr<vb::RenderTexture> _lightRT;
    vb::Ref<vb::GameObject> _overlayQuad;
    std::shared_ptr<vb::Material> _overlayMaterial;
    float _lastOrthoSize = 0, _lastAspect = 0;
    int _lastWidth = 0, _lastHeight = 0;
};

}  // namespace game
