/*
 * Runs the pointer-driven controls. Pointer events set the pressed and inside flags in the base
 * class, which derives one state from them and fades the target graphic to that state's colour.
 * Toggle and Slider pass value changes through their Set methods, which ignore an unchanged value
 * and update the visuals before notifying, so listeners see a finished state. A slider shows its
 * value through the anchors of its fill and handle, so both follow the size of their parents.
 */
#include "engine/ui/selectable.h"

#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/core/registration.h"

namespace vb {

VB_REGISTER(Selectable);
VB_REGISTER(Button);
VB_REGISTER(Toggle);
VB_REGISTER(Slider);

// ---- Selectable ----

void Selectable::Awake() {
    if (!TypeCast<RectTransform>(transform())) gameObject()->AddComponent<RectTransform>();
    // A graphic assigned beforehand is kept; if none is found either, tinting is simply skipped.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    isPointerDown_ = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    isPointerInside_ = isPointerDown_ = false;
    // Drops the tint at once, so the graphic is not left in its pressed or highlighted colour
    // while the control is off.
    if (Graphic* g = targetGraphic.get(); g && transition == SelectableTransition::ColorTint)
        g->CrossFadeColor(Color::white(), 0, true, true);
}

void Selectable::set_interactable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    // Without this, a control made interactable again could come back looking pressed. The inside
    // flag stays, so a pointer still over it highlights it again.
    if (!v) isPointerDown_ = false;
    if (isActiveAndEnabled()) EvaluateAndTransition(false);
}

// The order is the priority: disabled hides the pointer flags, and a press outranks hovering, so a
// held control still looks pressed after the pointer leaves it.
Selectable::State Selectable::currentState() const {
    if (!interactable_) return State::Disabled;
    if (isPointerDown_) return State::Pressed;
    if (isPointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (transition != SelectableTransition::ColorTint) return;
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c;
    switch (currentState()) {
    case State::Normal: c = colors.normalColor; break;
    case State::Highlighted: c = colors.highlightedColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Selected: c = colors.selectedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0 : colors.fadeDuration, true, true);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    if (IsInteractable())
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    isPointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransition(false);
}

// ---- Button ----

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

// ---- Toggle ----

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Set does nothing for an unchanged value, so the graphic's starting alpha has to be applied
    // here, without a fade.
    PlayEffect(true);
}

void Toggle::Set(bool v, bool notify) {
    if (isOn_ == v) return;
    isOn_ = v;
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

// ---- Slider ----

float Slider::ClampValue(float v) const {
    // Ordering the limits first allows a reversed range: minValue_ 10 and maxValue_ 0 still clamp
    // to 0 through 10.
    float c = Mathf::Clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    if (wholeNumbers_) c = std::round(c);
    return c;
}

float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    // Compared after clamping, so dragging on past an end raises no further events.
    if (value_ == nv) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::set_minValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    Set(value_, true);
    // Needed even when Set returns early: with value 5 in 0 to 10, raising the minimum to 5 leaves
    // the value alone but moves its normalised place from 0.5 to 0.
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool v) {
    if (wholeNumbers_ == v) return;
    wholeNumbers_ = v;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits leave no span to divide by, so the slider shows as empty.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

// With limits 10 and 20, 0.25 gives 12.5, which ClampValue rounds to 13 when whole numbers are on.
void Slider::set_normalizedValue(float v) { set_value(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(v))); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a stored value into range without notifying listeners, unlike the limit setters.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        Image* img = fill->gameObject()->GetComponent<Image>();
        // A filled image keeps its full rectangle and is cut by fillAmount. Other fills are
        // resized instead: 0.3 on a horizontal slider spans anchors 0 to 0.3, or 0.7 to 1 when
        // reversed.
        if (img && img->type == ImageType::Filled) {
            img->fillAmount = n;
        } else if (reverse()) {
            (a == 0 ? mn.x : mn.y) = 1 - n;
        } else {
            (a == 0 ? mx.x : mx.y) = n;
        }
        fill->anchorMin = mn;
        fill->anchorMax = mx;
        fill->Sync();
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // Both anchors get this value along the slider's axis, so the handle sits on a point there
        // and stretches only across it.
        float v = reverse() ? 1 - n : n;
        (a == 0 ? mn.x : mn.y) = v;
        (a == 0 ? mx.x : mx.y) = v;
        handle->anchorMin = mn;
        handle->anchorMax = mx;
        handle->Sync();
    }
}

void Slider::UpdateDrag(PointerEventData& e) {
    RectTransform* clickRect = nullptr;
    // Dragging is measured on the area the handle travels in; the fill's parent stands in when
    // there is no handle or its parent has no rectangle.
    if (RectTransform* h = handleRect.get()) clickRect = h->parentRect();
    if (!clickRect)
        if (RectTransform* f = fillRect.get()) clickRect = f->parentRect();
    if (!clickRect) return;
    Rect r = clickRect->rect();
    float size = axis() == 0 ? r.width : r.height;
    if (size <= 0) return;
    Vector2 local;
    Camera* cam = e.pressEventCamera();
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, e.position, cam, local)) return;
    // Changes a pivot-relative point into a distance from the lower-left corner, less the grab
    // offset. On a track 200 wide with pivot 0.5, local x -50 becomes 50, which is 0.25 of the
    // way.
    local = local - Vector2(r.x, r.y) - offset_;
    float v = Mathf::Clamp01((axis() == 0 ? local.x : local.y) / size);
    set_normalizedValue(reverse() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    offset_ = {};
    RectTransform* h = handleRect.get();
    // Grabbing the handle only records where it was held, so the value does not jump under the
    // pointer. A press elsewhere on the slider moves the value there at once, with a zero offset.
    if (h && RectTransformUtility::RectangleContainsScreenPoint(h, e.position, e.enterEventCamera())) {
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.position, e.pressEventCamera(), local))
            offset_ = local;
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked again for each drag event, so a slider switched off in mid-drag stops following the
    // pointer.
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

}  // namespace vb
