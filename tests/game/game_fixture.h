// Fixtures for the game's tests: a fresh engine with the game's content (the game's statics back at
// their start values through the reset list, see EngineTest), and helpers that drive the real sandbox scene with injected pointer input.
#pragma once
#include <string>

#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "support/fixture.h"

namespace vbtest {

class GameTest : public EngineTest {
protected:
    // The web services of the game are never asked on the internet: the clock's address is a port
    // of 127.0.0.1 that refuses (so the device's clock stands in), and the machine counts as on a
    // local network unless a test says otherwise.
    void SetUp() override;
    void TearDown() override;
    // Writes <data folder>/settings/<name>.json, which the settings asset of that name takes over
    // member by member (read at first use, so before the scene that uses it starts).
    void WriteSettings(const std::string& name, const std::string& json) const;
};

// The sandbox scene (or the scene Scene() names), loaded and started. Its one-time hints count as seen
// already (the video tips, which pause the game after some time of play, and the scroll hint, which
// moves the spawn menu's rows under early taps), so long sessions and early taps run undisturbed; a
// test of the hints says so.
class SandboxTest : public GameTest {
protected:
    void SetUp() override;
    // Runs before the scene loads (settings of the data folder, service doubles).
    virtual void BeforeSandboxLoads() {}
    virtual const char* Scene() const { return "Sandbox"; }
    virtual bool WithShellHints() const { return false; }

    // Screen point of a world point through the main camera.
    vb::Vector2 ScreenOf(vb::Vector3 world) const;
    // Screen centre of an interface element by its object path ("UI/SpawnMenu/...").
    vb::Vector2 UiCenter(const std::string& path) const;
    // A point of an overlay element by fractions of its rectangle (0, 0 bottom-left; 1, 1 top-right).
    vb::Vector2 UiPoint(const std::string& path, float fx, float fy) const;
    // A press and a release at a screen point, with a few frames between.
    void Tap(vb::Vector2 screen);
    void TapWorld(vb::Vector3 world) { Tap(ScreenOf(world)); }
    void TapUi(const std::string& path) { Tap(UiCenter(path)); }
    // A one-finger drag from one world point to another over `frames` frames.
    void DragWorld(vb::Vector3 from, vb::Vector3 to, int frames = 10);
    // Objects whose name starts with `prefix`.
    int CountNamed(const std::string& prefix) const;
    // The screen rectangle of an interface element by its object path.
    static vb::Rect ScreenRect(const std::string& path);
    // Every active label with a text shows all of it: its lines fit its height, and a label that does
    // not wrap fits its width. Failures name `lang`, the text and the label's path.
    static void ExpectLabelsFit(const std::string& lang);
};

}  // namespace vbtest
