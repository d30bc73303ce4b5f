/*
 * Listens for instrument changes from Start to OnDestroy and lights the outline on a match: with
 * instrNum 2, a 2 shows it and a 3 hides it.
 */
#include "game/shell/OutlineButton.h"

#include "engine/core/registration.h"
#include "game/world/EventManager.h"

namespace game {
using namespace vb;

VB_REGISTER(OutlineButton);

void OutlineButton::Start() { EventManager::OnChangeInstrument.Add(this, &OutlineButton::SetOutlineButton); }
void OutlineButton::OnDestroy() { EventManager::OnChangeInstrument.Remove(this, &OutlineButton::SetOutlineButton); }
void OutlineButton::SetOutlineButton(int num) {
    if (buttonOutline) buttonOutline->SetActive(num == instrNum);
}

}  // namespace game
