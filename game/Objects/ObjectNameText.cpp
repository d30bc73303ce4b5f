/*
 * Listens for the selected object's name and writes it, translated where possible, into the Text
 * component found in Start.
 */
#include "game/Objects/ObjectNameText.h"

#include "engine/core/localization.h"
#include "engine/core/registration.h"
#include "game/world/EventManager.h"

namespace game {
using namespace vb;

VB_REGISTER(ObjectNameText);

void ObjectNameText::Start() {
    EventManager::OnObjectNameText.Add(this, &ObjectNameText::SetName);
    buttonText = GetComponent<Text>();
    if (Text* t = buttonText.get()) t->text.clear();
}

void ObjectNameText::OnDestroy() { EventManager::OnObjectNameText.Remove(this, &ObjectNameText::SetName); }

void ObjectNameText::SetName(const std::string& name) {
    Text* t = buttonText.get();
    if (!t) return;
    std::string translated = name.empty() ? std::string() : Localization::Translate(name);
    // An empty translation falls back to the raw name; an empty name skips the lookup and clears
    // the label.
    t->text = translated.empty() ? name : translated;
}

}  // namespace game
