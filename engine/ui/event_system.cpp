/*
 * Keeps one record per pointer and turns each frame's input into handler calls on interface
 * objects. Process picks fingers or the mouse and passes each pointer to ProcessPointer, which
 * raycasts, updates hover, then runs the press step and either the release or the drag step. The
 * steps talk to each other through the pointer's record: the press stores the press and drag
 * targets, the drag may withdraw the press, and the release reads what is left and clears it.
 * Enabled systems sit in a shared list, from which current() takes the first usable one.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace vb {

VB_REGISTER(EventSystem);

namespace {
// The list is a function-local static, so it is built on first use and does not depend on the
// order in which other statics are initialised.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> s;
    return s;
}

// Null when the hit came from no raycaster, the raycaster has no canvas, or the canvas has no
// event camera, as for overlays.
Camera* CameraOf(const RaycastResult& r) {
    if (!r.module) return nullptr;
    Canvas* c = r.module->canvas();
    return c ? c->eventCamera() : nullptr;
}

GameObject* ParentObject(GameObject* g) {
    Transform* p = g->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// Returns the nearest object that is an ancestor of both, counting each object as its own
// ancestor: if b sits below a, the result is a. Objects in separate trees give null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (GameObject* x = a; x; x = ParentObject(x))
        for (GameObject* y = b; y; y = ParentObject(y))
            if (x == y) return x;
    return nullptr;
}

bool ShouldStartDrag(Vector2 press, Vector2 current, float threshold, bool useThreshold) {
    if (!useThreshold) return true;
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64 =
    // 100 and just starts the drag.
    return (press - current).sqrMagnitude() >= threshold * threshold;
}
}  // namespace

Camera* PointerEventData::enterEventCamera() const { return CameraOf(pointerCurrentRaycast); }
Camera* PointerEventData::pressEventCamera() const { return CameraOf(pointerPressRaycast); }

EventSystem* EventSystem::current() {
    for (EventSystem* e : Systems())
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

void EventSystem::OnEnable() { Systems().push_back(this); }

void EventSystem::OnDisable() {
    // Leaves the list before sending the exits, so a handler that asks for current() no longer
    // gets this system.
    std::erase(Systems(), this);
    ClearAll();
}

void EventSystem::OnDestroy() { std::erase(Systems(), this); }

// Every tracked pointer leaves what it hovers before its record is dropped, otherwise elements
// would stay in their hovered state. The selected object is not touched.
void EventSystem::ClearAll() {
    for (PointerEventData& p : pointers_) HandleEnterExit(p, nullptr);
    pointers_.clear();
    primaryTouchId_ = -1;
}

// Finds or creates the record. The reference points into a vector, so it holds only until a record
// is added or removed; fetch it again for each pointer.
PointerEventData& EventSystem::Data(int id) {
    for (PointerEventData& p : pointers_)
        if (p.pointerId == id) return p;
    PointerEventData p;
    p.pointerId = id;
    pointers_.push_back(std::move(p));
    return pointers_.back();
}

const PointerEventData* EventSystem::GetPointerData(int id) const {
    for (const PointerEventData& p : pointers_)
        if (p.pointerId == id) return &p;
    return nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    UISystem* ui = UISystem::Get();
    return ui ? ui->Raycast(screen) : std::vector<RaycastResult>{};
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results = RaycastAll(data.position);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    int id = pointerId;
    // While fingers are in use, a negative id means the primary finger. With no primary finger
    // there is nothing to ask about, hence false.
    if (id < 0 && !mouseActive_) {
        if (primaryTouchId_ < 0) return false;
        id = primaryTouchId_;
    }
    // The remaining negative ids, such as -2 and -3, share the mouse's single record, stored under
    // -1.
    const PointerEventData* p = GetPointerData(id < 0 ? -1 : id);
    if (!p) return false;
    return p->pointerEnter.get() != nullptr || p->pointerCurrentRaycast.isValid();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = selected_.get();
    if (old == go) return;
    // Stored before the callbacks, so OnDeselect already sees the new selection and a nested call
    // with the same object returns at once.
    selected_ = go;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler* h) { h->OnSelect(); });
}

// Moves the hover of one pointer to newEnter, or to nothing when it is null. Exits go from the old
// element upward, then enters from the new one upward, both stopping below the nearest shared
// ancestor, which stays hovered without an event.
void EventSystem::HandleEnterExit(PointerEventData& p, GameObject* newEnter) {
    if (!newEnter || !p.pointerEnter) {
        // The list is moved out first because handlers receive p and may change it while the loop
        // runs. This branch also covers an old element that has been destroyed: the surviving
        // hovered objects still get their exit.
        std::vector<Ref<GameObject>> hovered = std::move(p.hovered);
        p.hovered.clear();
        for (Ref<GameObject>& h : hovered)
            if (GameObject* g = h.get())
                ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler* x) { x->OnPointerExit(p); });
        if (!newEnter) {
            p.pointerEnter = nullptr;
            return;
        }
    }
    if (p.pointerEnter.get() == newEnter) return;
    GameObject* common = CommonRoot(p.pointerEnter.get(), newEnter);
    if (GameObject* old = p.pointerEnter.get()) {
        for (GameObject* g = old; g && g != common; g = ParentObject(g)) {
            ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler* x) { x->OnPointerExit(p); });
            std::erase_if(p.hovered, [g](const Ref<GameObject>& h) { return h.get() == g || !h; });
        }
    }
    p.pointerEnter = newEnter;
    for (GameObject* g = newEnter; g && g != common; g = ParentObject(g)) {
        ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler* x) { x->OnPointerEnter(p); });
        p.hovered.emplace_back(g);
    }
}

void EventSystem::ProcessPress(PointerEventData& p) {
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();

    // A press keeps the selection only if it lands on the selected object or on a child whose
    // nearest select handler is that object. Pressing empty space deselects.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != selected_.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler* h) { h->OnPointerDown(p); });
    // An element that handles clicks but not presses still becomes the press target, or its click
    // could never match on release.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    float now = Time::unscaledTime();
    if (pressed && pressed == p.pointerPress.get() && now - p.clickTime < 0.3f) ++p.clickCount;
    else p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = over;
    p.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    if (GameObject* d = p.pointerDrag.get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler* h) { h->OnInitializePotentialDrag(p); });
}

void EventSystem::ProcessRelease(PointerEventData& p, bool isTouch) {
    if (GameObject* pressed = p.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler* h) { h->OnPointerUp(p); });
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // The press target is read again because OnPointerUp may have destroyed it. Pressing one
    // button and releasing over another gives different objects and so no click.
    if (GameObject* pressed = p.pointerPress.get(); pressed && pressed == clickHandler && p.eligibleForClick) {
        p.pointerClick = pressed;
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler* h) { h->OnPointerClick(p); });
    }
    // The end event is sent only if a drag really began; a press that stayed within the threshold
    // leaves dragging false.
    if (GameObject* d = p.pointerDrag.get(); d && p.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler* h) { h->OnEndDrag(p); });
    p.eligibleForClick = false;
    p.pointerPress = nullptr;
    p.rawPointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    // A lifted finger hovers nothing, whereas the mouse stays where it is and may need to enter
    // what is now under it.
    if (isTouch) HandleEnterExit(p, nullptr);
    else if (over != p.pointerEnter.get()) {
        HandleEnterExit(p, nullptr);
        HandleEnterExit(p, over);
    }
}

void EventSystem::ProcessDrag(PointerEventData& p) {
    GameObject* d = p.pointerDrag.get();
    if (!d) return;
    bool moving = p.IsPointerMoving();
    if (moving && !p.dragging && ShouldStartDrag(p.pressPosition, p.position, static_cast<float>(pixelDragThreshold), p.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(d, [&](IBeginDragHandler* h) { h->OnBeginDrag(p); });
        p.dragging = true;
    }
    if (!p.dragging || !moving) return;
    // Once a drag runs on another object than the pressed one, the pressed one gets its up event
    // early and loses the click. If both are the same object, the click stays possible.
    if (GameObject* pressed = p.pointerPress.get(); pressed != d) {
        if (pressed) ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler* h) { h->OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress = nullptr;
        p.rawPointerPress = nullptr;
    }
    if (GameObject* dd = p.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(dd, [&](IDragHandler* h) { h->OnDrag(p); });
}

void EventSystem::ProcessPointer(PointerEventData& p, bool pressed, bool released, Vector2 position, bool isTouch) {
    // A finger that has just landed has not moved, so its delta is zero rather than the distance
    // from an earlier position.
    p.delta = pressed && isTouch ? Vector2{} : position - p.position;
    p.position = position;
    std::vector<RaycastResult> hits = RaycastAll(position);
    p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    GameObject* over = p.pointerCurrentRaycast.gameObject.get();
    // For a lifted finger this is left to ProcessRelease, which ends the hover after the up and
    // click events.
    if (!isTouch || !released) HandleEnterExit(p, over);
    if (pressed) ProcessPress(p);
    if (released) ProcessRelease(p, isTouch);
    else ProcessDrag(p);
}

void EventSystem::Process() {
    // Finger pointers released in the previous frame are forgotten now.
    std::erase_if(pointers_, [this](const PointerEventData& p) {
        return std::find(releasedFingers_.begin(), releasedFingers_.end(), p.pointerId) != releasedFingers_.end();
    });
    releasedFingers_.clear();
    // Must follow the erasing above. Only a newly landed finger becomes primary: if fingers 0 and
    // 1 are down and 0 lifts, finger 1 does not take over.
    if (primaryTouchId_ >= 0 && !GetPointerData(primaryTouchId_)) primaryTouchId_ = -1;
    if (Input::fingerTouchCount() > 0) {
        if (mouseActive_) {
            // The mouse gets no further processing while fingers touch, so its hover has to be
            // ended here.
            if (PointerEventData* m = const_cast<PointerEventData*>(GetPointerData(-1))) HandleEnterExit(*m, nullptr);
            mouseActive_ = false;
        }
        for (int i = 0; i < Input::touchCount(); ++i) {
            Touch t = Input::GetTouch(i);
            if (t.fromMouse) continue;
            bool pressed = t.phase == TouchPhase::Began;
            bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
            if (pressed && primaryTouchId_ < 0) primaryTouchId_ = t.fingerId;
            PointerEventData& p = Data(t.fingerId);
            if (pressed) p.position = t.position;
            ProcessPointer(p, pressed, released, t.position, true);
            // Kept until the next frame, so this frame's queries still see the lifted finger.
            if (released) releasedFingers_.push_back(t.fingerId);
        }
        return;
    }
    mouseActive_ = true;
    PointerEventData& p = Data(-1);
    Vector3 mp = Input::mousePosition();
    p.scrollDelta = Input::mouseScrollDelta();
    ProcessPointer(p, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0), Vector2(mp.x, mp.y), false);
    // Comes after ProcessPointer so that the scroll goes to the element hit this frame.
    if (p.scrollDelta.sqrMagnitude() > 0) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(p.pointerCurrentRaycast.gameObject.get(),
                                                         [&](IScrollHandler* h) { h->OnScroll(p); });
    }
}

}  // namespace vb
