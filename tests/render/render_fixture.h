// A headless engine over tests/data/render with a small screen, and helpers to build and read scenes.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system_internal.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "support/fixture.h"

namespace vbtest {

struct Rgba {
    int r, g, b, a;
};

// An engine with a window. No display is needed: SDL's dummy driver makes windows in memory unless
// another driver is asked for.
class WindowEngineTest : public ::testing::Test {
protected:
    void StartWindowed(const std::string& contentDir, int width, int height,
                       std::optional<uint64_t> seed = std::nullopt) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        dataDir_ = MakeTempDir();
        vb::EngineConfig c;
        c.contentDir = contentDir;
        c.dataDir = dataDir_;
        c.headless = false;
        c.width = width;
        c.height = height;
        c.quiet = true;
        c.seed = seed;
        vb::Engine::Init(c);
    }
    void TearDown() override {
        vb::Engine::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    std::string dataDir_;
};

class RenderTest : public EngineTest {
protected:
    std::string ContentDir() const override { return TestDataDir() + "/render"; }

    void SetUp() override {
        EngineTest::SetUp();
        vb::Screen::SetSize(80, 60);
    }

    // An orthographic camera at (x, y, -10) showing `size` units above and below its centre.
    vb::Camera* MakeCamera(const std::string& name, float size = 3, vb::Color bg = vb::Color::black(),
                           float depth = 0) {
        vb::GameObject* g = vb::GameObject::Create(name);
        g->transform()->set_position({0, 0, -10});
        auto* cam = g->AddComponent<vb::Camera>();
        cam->orthographicSize = size;
        cam->backgroundColor = bg;
        cam->depth = depth;
        return cam;
    }

    static std::shared_ptr<vb::Sprite> WhiteUnit() {
        static std::shared_ptr<vb::Sprite> s = [] {
            auto t = std::make_shared<vb::Texture2D>(1, 1);
            t->SetPixel(0, 0, vb::Color::white());
            t->Apply();
            return vb::Sprite::Create(t, vb::Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1);
        }();
        return s;
    }

    // A square sprite of `size` units centred at (x, y, z).
    vb::SpriteRenderer* MakeSquare(const std::string& name, vb::Vector3 pos, float size, vb::Color c,
                                   const std::string& layer = "Default", int order = 0) {
        vb::GameObject* g = vb::GameObject::Create(name);
        g->transform()->set_position(pos);
        g->transform()->set_localScale({size, size, 1});
        auto* sr = g->AddComponent<vb::SpriteRenderer>();
        sr->sprite = WhiteUnit();
        sr->color = c;
        sr->set_sortingLayerName(layer);
        sr->sortingOrder = order;
        return sr;
    }

public:
    // The last frame's pixel at a screen position (pixels, origin top-left).
    static Rgba PixelAt(int x, int y) {
        std::vector<uint8_t> p = vb::RenderSystem::Get()->ReadPixels(x, y, 1, 1);
        if (p.size() != 4) return {-1, -1, -1, -1};
        return {p[0], p[1], p[2], p[3]};
    }
    // The last frame's pixel under a world point as seen by a camera.
    static Rgba PixelAtWorld(const vb::Camera* cam, vb::Vector3 world) {
        vb::Vector3 s = cam->WorldToScreenPoint(world);
        return PixelAt(static_cast<int>(s.x), vb::Screen::height() - 1 - static_cast<int>(s.y));
    }
};

inline bool Near(Rgba p, int r, int g, int b, int tol = 3) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}
inline std::ostream& operator<<(std::ostream& o, const Rgba& p) {
    return o << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

}  // namespace vbtest
