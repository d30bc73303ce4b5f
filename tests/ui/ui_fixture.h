// A headless engine with helpers to build interface trees in code and to drive them with injected input.
#pragma once
#include <string>

#include "engine/core/gameobject.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "support/fixture.h"

namespace uitest {

class UITest : public vbtest::EngineTest {
protected:
    // The engine is set up first and the input reset after it, so that a pointer or key left down
    // by one test is not carried into the next.
    void SetUp() override {
        vbtest::EngineTest::SetUp();
        vb::Input::Reset();
    }

    // Kept apart from SetUp because only tests that drive widgets by input ask for it.
    vb::GameObject* MakeEventSystem() {
        vb::GameObject* g = vb::GameObject::Create("EventSystem");
        g->AddComponent<vb::EventSystem>();
        return g;
    }

    // Without a parent the canvas stays a root object. Pass false for `raycaster` to get a canvas
    // without that component.
    vb::Canvas* MakeCanvas(const std::string& name, int order, vb::RenderMode mode = vb::RenderMode::ScreenSpaceOverlay,
                           vb::Transform* parent = nullptr, bool raycaster = true) {
        vb::GameObject* g = vb::GameObject::Create(name);
        if (parent) g->transform()->SetParent(parent, false);
        auto* c = g->AddComponent<vb::Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        if (raycaster) g->AddComponent<vb::GraphicRaycaster>();
        return c;
    }

    // A child element of `parent`, anchored at the parent's centre.
    vb::RectTransform* MakeRect(const std::string& name, vb::Transform* parent, vb::Vector2 pos, vb::Vector2 size) {
        vb::GameObject* g = vb::GameObject::Create(name);
        g->transform()->SetParent(parent, false);
        auto* rt = g->AddComponent<vb::RectTransform>();
        // Set last, once the parent and the RectTransform are in place, since both values are
        // relative to the parent.
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }

    // Returns the image, not its rectangle; callers reach that through rectTransform().
    vb::Image* MakeImage(const std::string& name, vb::Transform* parent, vb::Vector2 pos, vb::Vector2 size,
                         vb::Color color = vb::Color::white()) {
        vb::RectTransform* rt = MakeRect(name, parent, pos, size);
        auto* img = rt->gameObject()->AddComponent<vb::Image>();
        img->color = color;
        return img;
    }

    // Screen point of a position relative to the screen centre (overlay canvases without scaling).
    static vb::Vector2 Center(vb::Vector2 offset = {}) { return vb::Vector2(640, 360) + offset; }

    // Presses, releases and moves each run a step of their own, so widgets see them one after
    // another and not merged into one frame. The pointer stays down until Release is called, which
    // is what turns a MoveTo in between into a drag.
    void Press(vb::Vector2 p) {
        vb::Input::InjectPointerDown(p);
        Step();
    }
    void Release(vb::Vector2 p) {
        vb::Input::InjectPointerUp(p);
        Step();
    }
    void MoveTo(vb::Vector2 p) {
        vb::Input::InjectPointerMove(p);
        Step();
    }
    // Both halves happen at the same point, with no movement that could turn the click into a
    // drag.
    void Click(vb::Vector2 p) {
        Press(p);
        Release(p);
    }
};

}  // namespace uitest
