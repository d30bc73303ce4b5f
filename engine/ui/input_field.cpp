/*
 * Keeps the edited string in text_ and mirrors it into a Text component, with focus deciding
 * whether typed input is read. Update applies a frame's typed bytes to a copy and passes the
 * result through SetText, which enforces the line and length rules. Ending the edit, by Escape,
 * submit, deselection or disabling, goes through DeactivateInputField, so onEndEdit is raised once
 * per focus.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system_internal.h"

namespace vb {

VB_REGISTER(InputField);

namespace {
// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts as
// one.
size_t CodepointCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
void PopCodepoint(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

// An unchanged result refreshes the display but raises no event; text over the limit loses
// characters from its end.
void InputField::SetText(const std::string& t, bool notify) {
    std::string v = t;
    if (lineType == LineType::SingleLine) std::erase(v, '\n');
    if (characterLimit > 0)
        while (CodepointCount(v) > static_cast<size_t>(characterLimit)) PopCodepoint(v);
    if (v == text_) {
        Refresh();
        return;
    }
    text_ = v;
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        t->supportRichText = false;
        t->text = text_;
        // The caret shows in the first half of each second since focus: 1.3 s gives 0.3, on; 1.7 s
        // gives 0.7, off.
        bool caretOn = focused_ && std::fmod(Time::unscaledTime() - focusTime_, 1.0f) < 0.5f;
        t->caretSuffix = caretOn ? "|" : "";
    }
    if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    if (focused_) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || readOnly) return;
    focused_ = true;
    focusTime_ = Time::unscaledTime();
    InputSystem::SetTextInputActive(true);
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit, so a listener that ends the edit again returns at the guard above.
    focused_ = false;
    InputSystem::SetTextInputActive(false);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Update() {
    if (!focused_) return;
    if (Input::GetKeyDown(KeyCode::Escape)) {
        DeactivateInputField();
        return;
    }
    const std::string& typed = Input::inputString();
    if (!typed.empty()) {
        std::string t = text_;
        bool submit = false;
        for (size_t i = 0; i < typed.size(); ++i) {
            char c = typed[i];
            if (c == '\b') {
                PopCodepoint(t);
            } else if (c == '\n' || c == '\r') {
                if (lineType == LineType::MultiLineNewline) t += '\n';
                else { submit = true; break; }
            } else if (static_cast<unsigned char>(c) >= 0x20 || (c & 0x80)) {
                // The lead byte gives the sequence length: 0xE2 takes 3 bytes, and i then skips
                // the other two.
                size_t len = 1;
                unsigned char u = static_cast<unsigned char>(c);
                if (u >= 0xF0) len = 4; else if (u >= 0xE0) len = 3; else if (u >= 0xC0) len = 2;
                std::string cp = typed.substr(i, len);
                i += len - 1;
                if (characterLimit <= 0 || CodepointCount(t) < static_cast<size_t>(characterLimit)) t += cp;
            }
        }
        // Stored before the edit ends, so onEndEdit carries the final text.
        SetText(t, true);
        if (submit) {
            DeactivateInputField();
            return;
        }
    }
    Refresh();
}

}  // namespace vb
