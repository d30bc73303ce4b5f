// Pointer events for interface elements.
//
// The EventSystem component (one per scene) turns the input state into events once per frame, just
// before Update: pointer enter and exit, down, up, click, drag (begin, drag, end, after a
// threshold of `pixelDragThreshold` pixels) and scroll. The mouse is pointer -1 (hover and the left
// button; the right and middle buttons are -2 and -3); fingers are pointers 0, 1, ... by finger id, and
// while fingers touch the mouse is not processed. An event goes to the first object, from the element
// hit up through its parents, that has a component implementing the handler; every such component
// on that object receives it.
//
// A click is a release over the object that received the press, when no drag took the press away.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/math.h"

namespace vb {

class Camera;
class GraphicRaycaster;
class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    GraphicRaycaster* module = nullptr;
    Graphic* graphic = nullptr;
    float distance = 0;
    Vector2 screenPosition;
    int sortingLayer = 0;  // rank of the sorting layer drawn with
    int sortingOrder = 0;
    int depth = 0;         // drawing index within its canvas group (higher is on top)
    bool isValid() const { return gameObject.get() != nullptr; }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
public:
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;  // wheel notches this frame, up positive
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerClick;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;

    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    void Use() { used = true; }
};

// Handler interfaces; a component implements the ones it wants.
class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};

namespace ExecuteEvents {
// Calls `f` on every enabled component of `target` implementing H; false when there is none.
template <class H, class F>
bool Execute(GameObject* target, F&& f) {
    if (!target || !target->activeInHierarchy()) return false;
    std::vector<H*> handlers;
    for (Component* c : target->components()) {
        auto* h = dynamic_cast<H*>(c);
        if (h && c->isActiveAndEnabled()) handlers.push_back(h);
    }
    std::vector<Ref<Component>> keep;
    for (H* h : handlers) keep.emplace_back(dynamic_cast<Component*>(h));
    for (size_t i = 0; i < handlers.size(); ++i) {
        if (!keep[i]) continue;
        try {
            f(handlers[i]);
        } catch (const std::exception& e) {
            Engine::ReportException(&e, "interface event");
        } catch (...) {
            Engine::ReportException(nullptr, "interface event");
        }
    }
    return !handlers.empty();
}
// The first object from `start` up through its parents with an enabled H handler.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* g = start; g; g = g->transform()->parent() ? g->transform()->parent()->gameObject() : nullptr) {
        if (!g->activeInHierarchy()) continue;
        for (Component* c : g->components())
            if (dynamic_cast<H*>(c) && c->isActiveAndEnabled()) return g;
    }
    return nullptr;
}
// Executes on the first handler object from `start` upward; returns it (or null).
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& f) {
    GameObject* g = GetEventHandler<H>(start);
    if (g) Execute<H>(g, f);
    return g;
}
}  // namespace ExecuteEvents

class EventSystem : public Behaviour {
    VB_COMPONENT(EventSystem, Behaviour)
public:
    int pixelDragThreshold = 10;

    // The first enabled event system on an active object, or null.
    static EventSystem* current();

    // Whether the pointer (-1: the mouse, or on a touch screen the first finger) is over an
    // element that takes pointer events, as of this frame's processing.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every element under the screen point that takes pointer events, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    // The pointer data of a pointer, or null when it is not tracked.
    const PointerEventData* GetPointerData(int pointerId) const;

    // Processes this frame's input (the interface module calls it before Update).
    void Process();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    VB_FIELDS(pixelDragThreshold)

private:
    PointerEventData& Data(int id);
    void ProcessPointer(PointerEventData& p, bool pressed, bool released, Vector2 position, bool isTouch);
    void ProcessPress(PointerEventData& p);
    void ProcessRelease(PointerEventData& p, bool isTouch);
    void ProcessDrag(PointerEventData& p);
    void HandleEnterExit(PointerEventData& p, GameObject* newEnter);
    void ClearAll();
    std::vector<PointerEventData> pointers_;
    Ref<GameObject> selected_;
    std::vector<int> releasedFingers_;
    int primaryTouchId_ = -1;
    bool mouseActive_ = false;
};

}  // namespace vb
