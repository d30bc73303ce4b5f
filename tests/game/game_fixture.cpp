/*
 * Prepares each test's settings and preferences, starts the scene, then drives it with injected
 * pointer input. The settings must be on disk before the scene starts, because an asset reads its
 * file at first use. World points and object paths are turned into screen points, which the tap
 * and drag helpers feed to Input with frames stepped in between. A path that finds no object is
 * reported as a test failure, and a default value is returned so the test can go on.
 */
#include "tests/game/game_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/core/prefs.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/ui/text.h"
#include "game/shell/UI_TipsSystem.h"
#include "tests/game/local_server.h"


namespace vbtest {
using namespace vb;

void GameTest::SetUp() {
    EngineTest::SetUp();
    Input::Reset();
    Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    WriteSettings("NetworkConfig", R"({"timeApiUrl": "http://127.0.0.1:)" + std::to_string(RefusedPort()) +
                                       R"(/api/timezone/Etc/UTC", "timeRequestTimeoutSeconds": 2})");
    // No house banner: it would load a moment after the start and stay, a persistent object the game's
    // own tests do not expect. The tests of ads write their own house-ad settings.
    WriteSettings("HouseAds", R"({"banner": {"fill": false}})");
}

void GameTest::TearDown() {
    // The override was set by a static call, so it does not end with the fixture and has to be
    // lifted here.
    Application::SetReachabilityOverride(std::nullopt);
    EngineTest::TearDown();
}

void GameTest::WriteSettings(const std::string& name, const std::string& json) const {
    // An existing folder is accepted, so a test can write several settings. Writing the same name
    // twice replaces the first file, and the temporary stream closes with the statement, so the
    // text is on disk on return.
    std::filesystem::create_directories(std::filesystem::path(dataDir_) / "settings");
    std::ofstream(std::filesystem::path(dataDir_) / "settings" / (name + ".json")) << json;
}

void SandboxTest::SetUp() {
    GameTest::SetUp();
    // A small screen keeps the software renderer quick; the interface scales with it.
    Screen::SetSize(640, 360);
    // Tips are marked by index, so a list of three sets the prefix followed by 0, 1 and 2.
    if (!WithShellHints()) {
        PlayerPrefs::SetInt("UI_ScrollHintShown", 1);
        if (GameObject* t = Resources::LoadTemplate("UI_Tips"))
            if (auto* tips = t->GetComponent<game::UI_TipsSystem>())
                for (size_t i = 0; i < tips->tipDataList.size(); ++i)
                    PlayerPrefs::SetInt(game::UI_TipsSystem::PrefPrefix + std::to_string(i), 1);
    }
    BeforeSandboxLoads();
    // A failure returns from this SetUp only: a derived SetUp still goes on, though GoogleTest
    // then skips the test body.
    ASSERT_TRUE(Engine::Get().StartFirstScene(Scene()));
    Step(3);
}

Vector2 SandboxTest::ScreenOf(Vector3 world) const {
    Camera* cam = Camera::main();
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vector2 SandboxTest::UiCenter(const std::string& path) const {
    GameObject* g = GameObject::Find(path);
    EXPECT_NE(g, nullptr) << path;
    Vector2 p;
    if (g) RectTransformUtility::ScreenCenter(dynamic_cast<RectTransform*>(g->transform()), p);
    return p;
}

Rect SandboxTest::ScreenRect(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    EXPECT_NE(g, nullptr) << path;
    if (!g) return {};
    Vector3 c[4];
    dynamic_cast<RectTransform*>(g->transform())->GetWorldCorners(c);
    // Corner 0 is bottom-left and corner 2 top-right, so their difference is the size.
    return Rect(c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y);
}

void SandboxTest::ExpectLabelsFit(const std::string& lang) {
    SceneManager::ForEachObject(false, [&](GameObject* g) {
        auto* t = g->GetComponent<Text>();
        if (!t || !g->activeInHierarchy() || t->text.empty()) return;
        Rect r = t->rectTransform()->rect();
        EXPECT_LE(t->preferredHeight(), r.height + 0.5f)
            << lang << ": \"" << t->text << "\" needs more lines than " << g->GetPath() << " shows";
        // A wrapping label that is too long grows in height, which the check above catches; only
        // one that does not wrap can run out sideways.
        if (t->horizontalOverflow == HorizontalWrapMode::Overflow) {
            EXPECT_LE(t->preferredWidth(), r.width + 0.5f) << lang << ": " << g->GetPath();
        }
    });
}

Vector2 SandboxTest::UiPoint(const std::string& path, float fx, float fy) const {
    GameObject* g = GameObject::Find(path);
    EXPECT_NE(g, nullptr) << path;
    if (!g) return {};
    Vector3 c[4];
    dynamic_cast<RectTransform*>(g->transform())->GetWorldCorners(c);
    // Corners (100, 50) and (300, 90) with fractions 0.5 and 0.25 give (200, 60).
    return {c[0].x + (c[2].x - c[0].x) * fx, c[0].y + (c[2].y - c[0].y) * fy};
}

// Move, press and release each get their own frame, so no two of them fall into the same one.
void SandboxTest::Tap(Vector2 screen) {
    Input::InjectPointerMove(screen);
    Step(1);
    Input::InjectPointerDown(screen);
    Step(1);
    Input::InjectPointerUp(screen);
    Step(2);
}

void SandboxTest::DragWorld(Vector3 from, Vector3 to, int frames) {
    // Both ends are converted before the drag starts, so a camera that moves meanwhile does not
    // bend the path.
    Vector2 a = ScreenOf(from), b = ScreenOf(to);
    Input::InjectPointerMove(a);
    Step(1);
    Input::InjectPointerDown(a);
    Step(1);
    for (int i = 1; i <= frames; ++i) {
        // The cast avoids integer division: with 10 frames, step 3 is 0.3 of the way and step 10
        // lands on the end point.
        Input::InjectPointerMove(a + (b - a) * (static_cast<float>(i) / frames));
        Step(1);
    }
    Input::InjectPointerUp(b);
    Step(2);
}

int SandboxTest::CountNamed(const std::string& prefix) const {
    int n = 0;
    SceneManager::ForEachObject(false, [&](GameObject* g) {
        // Searching backwards from position 0 can match only at the start of the name; an empty
        // prefix counts each object visited.
        if (g->name().rfind(prefix, 0) == 0) ++n;
    });
    return n;
}

}  // namespace vbtest
