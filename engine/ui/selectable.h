// Interactive widgets: Selectable (the colour states shared by all), Button, Toggle and Slider.
//
// A selectable tints its target graphic (its own graphic unless set) with the colour of its state:
// normal, highlighted (pointer over it), pressed, disabled (not interactable). The tint multiplies
// the graphic's own colour, so game code may keep setting that colour.
#pragma once
#include "engine/core/binding.h"
#include "engine/core/component.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_fields.h"

namespace vb {

// Default tints are factors from 0 to 1. Highlighted is 245/255, about 0.96, so a white graphic
// darkens only slightly, while disabled also carries an alpha of 128/255, which leaves the graphic
// about half transparent.
struct ColorBlock {
    VB_RECORD(ColorBlock)
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    VB_FIELDS(normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, colorMultiplier, fadeDuration)
};

VB_ENUM(SelectableTransition, None, ColorTint)

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    VB_COMPONENT(Selectable, Behaviour)
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool interactable() const { return interactable_; }
    void set_interactable(bool v);
    bool IsInteractable() const { return interactable_; }
    State currentState() const;
    // Gives null when the target is some other kind of graphic, so callers must test the result
    // before using it.
    Image* image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    // Selection does nothing at this level; a derived class that reacts to it overrides this pair.
    void OnSelect() override {}
    void OnDeselect() override {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The quoted name is the one the private member is listed under, so the member can be renamed
    // without changing that name.
    VB_UI_FIELDS_BEGIN
    VB_UI_FIELD_AS(interactable_, "interactable")
    VB_UI_FIELD(transition)
    VB_UI_FIELD(colors)
    VB_UI_FIELD(targetGraphic)
    VB_UI_FIELDS_END

protected:
    void EvaluateAndTransition(bool instant);
    // Held as two flags because they vary independently: a pointer can stay pressed after it has
    // left the widget.
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;

private:
    bool interactable_ = true;
};

// Adds only the click to the pointer callbacks inherited from Selectable. Overriding one of the
// inherited callbacks here would replace the base handling unless the override also calls it.
class Button : public Selectable, public IPointerClickHandler {
    VB_COMPONENT(Button, Selectable)
public:
    PersistentEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;

    VB_FIELDS(onClick)
};

VB_ENUM(ToggleTransition, None, Fade)

class Toggle : public Selectable, public IPointerClickHandler {
    VB_COMPONENT(Toggle, Selectable)
public:
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;  // the check mark, shown while on
    PersistentEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Both setters end in Set and differ only in the notify flag. The quiet one suits code that
    // copies a state into the toggle and must not be called back for it.
    void set_isOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;

    VB_UI_FIELDS_BEGIN
    VB_UI_FIELD(toggleTransition)
    VB_UI_FIELD(graphic)
    VB_UI_FIELD_AS(isOn_, "isOn")
    VB_UI_FIELD(onValueChanged)
    VB_UI_FIELDS_END

private:
    void Set(bool v, bool notify);
    void PlayEffect(bool instant);
    // Starts on, so a toggle created without an explicit state comes up checked.
    bool isOn_ = true;
};

VB_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    VB_COMPONENT(Slider, Selectable)
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    PersistentEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    void set_minValue(float v);
    float maxValue() const { return maxValue_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool v);
    float value() const;
    // Same split as in Toggle: both calls end in Set, and only this one asks for notification.
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void set_normalizedValue(float v);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // With the threshold off, a drag can begin at the first movement, so small adjustments of the
    // handle are not swallowed.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnEnable() override;

    // Moves the fill and the handle to the value.
    void UpdateVisuals();

    VB_UI_FIELDS_BEGIN
    VB_UI_FIELD(fillRect)
    VB_UI_FIELD(handleRect)
    VB_UI_FIELD(direction)
    VB_UI_FIELD_AS(minValue_, "minValue")
    VB_UI_FIELD_AS(maxValue_, "maxValue")
    VB_UI_FIELD_AS(wholeNumbers_, "wholeNumbers")
    VB_UI_FIELD_AS(value_, "value")
    VB_UI_FIELD(onValueChanged)
    VB_UI_FIELDS_END

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    // Index of the coordinate the slider runs along, 0 for x and 1 for y. Together with reverse()
    // it reduces the four directions to two questions: RightToLeft gives axis 0 and reverse true,
    // BottomToTop gives axis 1 and reverse false.
    int axis() const { return (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1; }
    // Local y grows upwards, so BottomToTop is the plain vertical direction and TopToBottom the
    // reversed one.
    bool reverse() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
    void UpdateDrag(PointerEventData& e);
    float minValue_ = 0, maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Vector2 offset_;
};

}  // namespace vb
