/*
 * Keeps one item button outlined by way of the item-chosen event: the pressed button sends it, and
 * the others switch off on hearing it. The static currentActive and previousActive let a choice be
 * undone by RestorePreviousSelection or made final by ConfirmCurrentSelection.
 */
#include "game/shell/OutlineButtonB.h"

#include "engine/core/registration.h"
#include "game/world/EventManager.h"

namespace game {
using namespace vb;

VB_REGISTER(OutlineButtonB);

void OutlineButtonB::Start() {
    EventManager::OnButtonItemChosen.Add(this, &OutlineButtonB::OutlineButtonOff);
    EventManager::OnChangeInstrument.Add(this, &OutlineButtonB::OnChangeInstrument);
}

void OutlineButtonB::OnDestroy() {
    EventManager::OnButtonItemChosen.Remove(this, &OutlineButtonB::OutlineButtonOff);
    EventManager::OnChangeInstrument.Remove(this, &OutlineButtonB::OnChangeInstrument);
}

void OutlineButtonB::ShowOutline(bool on) {
    if (buttonOutline) buttonOutline->SetActive(on);
}

void OutlineButtonB::SetOutlineButton() {
    // Pressing the same button again keeps the earlier previousActive.
    if (currentActive && currentActive.get() != this) previousActive = currentActive;
    // Must be set before the send, so this button's own OutlineButtonOff skips itself once and
    // clears the mark.
    sentItem = true;
    EventManager::SendButtonItemChosen();
    ShowOutline(true);
    currentActive = this;
}

void OutlineButtonB::OutlineButtonOff() {
    if (!sentItem) ShowOutline(false);
    sentItem = false;
}

void OutlineButtonB::OnChangeInstrument(int num) {
    if (num != instrNum) ShowOutline(false);
}

void OutlineButtonB::ForceDisableOutline() {
    if (currentActive.get() == this) currentActive = nullptr;
    if (previousActive.get() == this) previousActive = nullptr;
    sentItem = false;
    ShowOutline(false);
}

void OutlineButtonB::RestorePreviousSelection() {
    OutlineButtonB* p = previousActive.get();
    if (p && p->buttonOutline) {
        // Lets the restored outline survive the next item-chosen event.
        p->sentItem = true;
        p->ShowOutline(true);
        currentActive = p;
    }
    previousActive = nullptr;
}

void OutlineButtonB::ConfirmCurrentSelection() {
    OutlineButtonB* p = previousActive.get();
    // Skipped when the player went back to the same button, whose outline must stay.
    if (p && p != currentActive.get()) p->ForceDisableOutline();
    previousActive = nullptr;
}

}  // namespace game
