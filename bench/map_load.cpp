// Cost of the map file: a map of 2,000 mixed sandbox objects (every block and prop template, at the
// three depths, turned) is saved and loaded through the map store; in the same run the same objects
// are created straight from their templates. Prints the save, load and create times (the best of
// several interleaved rounds) and `ratio: R` = load / create.
//   map_load [objects] [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "game/ProjectNames.h"
#include "game/shell/Manager_saveload.h"
#include "game/world/Block.h"

using namespace vb;
using Clock = std::chrono::steady_clock;

namespace {

struct Item {
    GameObject* tmpl;
    std::string name;
    Vector3 position;
    Quaternion rotation;
    int depth;
};

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void Wipe(game::Manager_saveload* maps) {
    maps->CleanScene();
    Engine::Get().Frame(1.0 / 60);  // the memory of wiped objects goes at the end of a frame
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    std::string data = (std::filesystem::temp_directory_path() / "vorblen-map-load").string();
    std::filesystem::remove_all(data);
    EngineConfig cfg;
    cfg.contentDir = VB_SOURCE_CONTENT_DIR;
    cfg.dataDir = data;
    cfg.headless = true;
    cfg.quiet = true;
    cfg.seed = 7;
    cfg.width = 320;
    cfg.height = 180;
    Engine::Init(cfg);

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->set_tag("MainCamera");
    camGo->transform()->set_position({0, 3, -10});
    camGo->AddComponent<Camera>()->orthographicSize = 8;
    auto* maps = GameObject::Create("Maps")->AddComponent<game::Manager_saveload>();

    // Every template that is a sandbox object: the blocks and the props (and whatever else carries a
    // save tag).
    std::vector<GameObject*> kinds;
    for (const std::string& n : Resources::AllTemplateNames()) {
        GameObject* t = Resources::LoadTemplate(n);
        if (!t) continue;
        for (game::Tag tag : game::Tag::LogicalRoot)
            if (t->CompareTag(tag)) {
                kinds.push_back(t);
                break;
            }
    }
    if (kinds.empty()) {
        std::fprintf(stderr, "map_load: no sandbox templates found\n");
        return 1;
    }
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        GameObject* t = kinds[i % kinds.size()];
        items.push_back({t, t->name(), {-55.0f + (i % 50) * 2.2f, 1.0f + (i / 50) * 2.0f, 0},
                         Quaternion::Euler(0, 0, (i * 37) % 360), i % 3});
    }
    auto create = [&] {
        for (const Item& it : items) {
            GameObject* g = Instantiate(it.tmpl, it.position, it.rotation);
            g->set_name(it.name);
            if (auto* b = g->GetComponent<game::Block>()) {
                b->depth = static_cast<game::Block::BlockDepth>(it.depth);
                b->UpdateVisuals();
            }
        }
    };

    // Warm-up: every template loaded once, the store's cache filled, the file written once.
    create();
    if (!maps->SaveMap("bench")) return 1;
    Wipe(maps);
    maps->LoadMap("bench");
    Wipe(maps);

    double bestCreate = 1e300, bestSave = 1e300, bestLoad = 1e300;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = Clock::now();
        create();
        auto t1 = Clock::now();
        bool saved = maps->SaveMap("bench");
        auto t2 = Clock::now();
        Wipe(maps);
        auto t3 = Clock::now();
        bool loaded = maps->LoadMap("bench");
        auto t4 = Clock::now();
        if (!saved || !loaded) {
            std::fprintf(stderr, "map_load: the map could not be saved or loaded\n");
            return 1;
        }
        bestCreate = std::min(bestCreate, Ms(t0, t1));
        bestSave = std::min(bestSave, Ms(t1, t2));
        bestLoad = std::min(bestLoad, Ms(t3, t4));
        Wipe(maps);
    }
    std::printf("objects: %d (%zu kinds), best of %d rounds\n", count, kinds.size(), rounds);
    std::printf("save: %.2f ms\nload: %.2f ms\ncreate from templates: %.2f ms\nratio: %.3f\n", bestSave, bestLoad,
                bestCreate, bestLoad / bestCreate);
    Engine::Shutdown();
    if (!getenv("KEEP")) std::filesystem::remove_all(data);
    return 0;
}
