/*
 * Writes the translation of a term into the Text label found through GetComponent, when enabled
 * and whenever the language changes while enabled.
 */
#include "engine/ui/localized_text.h"

#include "engine/core/gameobject.h"
#include "engine/core/localization.h"
#include "engine/core/registration.h"
#include "engine/ui/text.h"

namespace vb {

VB_REGISTER(LocalizedText);

void LocalizedText::Refresh() {
    if (term.empty()) return;
    std::string t = Localization::Translate(term);
    if (t.empty()) return;
    if (Text* label = GetComponent<Text>()) label->text = t;
}

void LocalizedText::OnEnable() {
    Localization::onLanguageChanged().Add(this, &LocalizedText::Refresh);
    // Catches up with a language change made while this was disabled and not listening.
    Refresh();
}

void LocalizedText::OnDisable() { Localization::onLanguageChanged().Remove(this, &LocalizedText::Refresh); }

}  // namespace vb
