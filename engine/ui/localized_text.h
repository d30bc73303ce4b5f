// LocalizedText: shows a localization term's text in the current language on the label of its object,
// and follows language changes. When the term has no text the label keeps what it shows.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace vb {

class LocalizedText : public Behaviour {
    VB_COMPONENT(LocalizedText, Behaviour)
public:
    std::string term;
    VB_FIELDS(term)

    void Refresh();
    VB_METHODS(Refresh)

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vb
