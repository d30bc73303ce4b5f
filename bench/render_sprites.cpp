// Cost of drawing many sprites through the render module, as a ratio against drawing the same quads
// with one raw SDL_RenderGeometry call on the same (software) renderer in the same process.
//   render_sprites [count] [frames]
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_system_internal.h"
#include "engine/render/sprite_renderer.h"

using namespace vb;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 60;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    EngineConfig cfg;
    cfg.contentDir = VB_SOURCE_CONTENT_DIR;
    cfg.headless = true;
    cfg.quiet = true;
    cfg.seed = 7;
    cfg.width = 1280;
    cfg.height = 720;
    Engine::Init(cfg);

    GameObject* camGo = GameObject::Create("Cam");
    camGo->transform()->set_position({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 10;
    auto crate = Resources::Load<Sprite>("demo_crate");
    auto ball = Resources::Load<Sprite>("demo_ball");
    if (!crate || !ball) {
        std::fprintf(stderr, "render_sprites: demo sprites missing\n");
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        auto* sr = GameObject::Create("S")->AddComponent<SpriteRenderer>();
        sr->sprite = (i % 3) ? crate : ball;
        sr->sortingOrder = i % 17;
        sr->transform()->set_position({Random::Range(-17.0f, 17.0f), Random::Range(-9.5f, 9.5f), 0});
        sr->transform()->set_rotation(Quaternion::Euler(0, 0, Random::Range(0.0f, 360.0f)));
        sr->transform()->set_localScale({0.5f, 0.5f, 1});
    }
    // Headless, a frame is drawn only when asked for: every measured frame is.
    RenderSystem* rs = RenderSystem::Get();
    rs->RequestCapture();
    Engine::Get().Frame(1.0 / 60);  // uploads and warm-up

    auto t0 = Clock::now();
    for (int f = 0; f < frames; ++f) {
        rs->RequestCapture();
        Engine::Get().Frame(1.0 / 60);
    }
    double engineMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;

    // Reference: the same number of textured quads in one call, no sorting or transforms.
    SDL_Renderer* r = rs->native().renderer;
    SDL_Texture* tex = rs->native().TextureOf(*crate->texture);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1280, 720);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    float uv[4];
    crate->uv(uv);
    const float px = 36.0f * 0.5f;  // sprite size on screen at this zoom: 0.5 units x 36 px per unit
    for (int i = 0; i < count; ++i) {
        float x = Random::Range(0.0f, 1280.0f), y = Random::Range(0.0f, 720.0f);
        int b = static_cast<int>(v.size());
        SDL_Color c{255, 255, 255, 255};
        v.push_back({{x, y + px}, c, {uv[0], uv[3]}});
        v.push_back({{x + px, y + px}, c, {uv[2], uv[3]}});
        v.push_back({{x + px, y}, c, {uv[2], uv[1]}});
        v.push_back({{x, y}, c, {uv[0], uv[1]}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(b + k);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    auto t1 = Clock::now();
    for (int f = 0; f < frames; ++f) {
        SDL_SetRenderTarget(r, target);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        SDL_RenderFlush(r);
    }
    double rawMs = std::chrono::duration<double, std::milli>(Clock::now() - t1).count() / frames;
    SDL_DestroyTexture(target);

    const auto& st = rs->lastFrameStats();
    std::printf("render_sprites: %d sprites, %d draw calls per frame\n", st.renderers, st.drawCalls);
    std::printf("render_sprites: engine frame / raw SDL batch = %.2f\n", rawMs > 0 ? engineMs / rawMs : 0.0);
    Engine::Shutdown();
    return 0;
}
