// InputField: an editable single- or multi-line text. A click focuses it; while focused, typed text
// (Input::inputString) is added at the end, backspace removes the last character, Return ends the
// edit (single line) or adds a line break (MultiLineNewline), Escape ends the edit. Ending the edit
// raises onEndEdit; every change of the text raises onValueChanged.
#pragma once
#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace vb {

class InputField : public Selectable, public IPointerClickHandler {
    VB_COMPONENT(InputField, Selectable)
public:
    VB_NESTED_ENUM(LineType, SingleLine, MultiLineSubmit, MultiLineNewline)

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // in characters; 0: none
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    PersistentEvent<std::string> onValueChanged;
    PersistentEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void set_text(const std::string& t) { SetText(t, true); }
    void SetTextWithoutNotify(const std::string& t) { SetText(t, false); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    VB_UI_FIELDS_BEGIN
    VB_UI_FIELD(textComponent)
    VB_UI_FIELD(placeholder)
    VB_UI_FIELD(characterLimit)
    VB_UI_FIELD(lineType)
    VB_UI_FIELD(readOnly)
    VB_UI_FIELD_AS(text_, "text")
    VB_UI_FIELD(onValueChanged)
    VB_UI_FIELD(onEndEdit)
    VB_UI_FIELDS_END

private:
    void SetText(const std::string& t, bool notify);
    void Refresh();
    std::string text_;
    bool focused_ = false;
    float focusTime_ = 0;
};

}  // namespace vb
