// The game's event hub: static events through which parts of the game that do not know each other
// announce what happened. Listeners subscribe when they start or are enabled and unsubscribe when they
// are disabled or destroyed; a raise calls the listeners subscribed when it began, in order.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/gameobject.h"
#include "engine/core/reset_list.h"

namespace game {

// Both the events and their senders are static, so neither raising nor subscribing needs an
// instance. Each Send function passes its argument on unchanged to one event.
class EventManager : public vb::Behaviour {
    VB_COMPONENT(EventManager, vb::Behaviour)
public:
    static inline vb::Event<bool> OnFreezeStateObject;
    VB_RESETTABLE(OnFreezeStateObject)
    static inline vb::Event<bool> OnActivateStateObject;
    VB_RESETTABLE(OnActivateStateObject)
    static inline vb::Event<bool> OnActivationButtonInteractable;
    VB_RESETTABLE(OnActivationButtonInteractable)
    static inline vb::Event<const std::string&> OnObjectNameText;
    VB_RESETTABLE(OnObjectNameText)
    static inline vb::Event<int> OnChangeInstrument;
    VB_RESETTABLE(OnChangeInstrument)
    static inline vb::Event<> OnRewardedItemOpened;
    VB_RESETTABLE(OnRewardedItemOpened)
    static inline vb::Event<vb::GameObject*> OnObjectSpawned;
    VB_RESETTABLE(OnObjectSpawned)
    static inline vb::Event<> OnBattleStarted;
    VB_RESETTABLE(OnBattleStarted)
    static inline vb::Event<> OnBattleStopped;
    VB_RESETTABLE(OnBattleStopped)
    static inline vb::Event<int> OnUnitDestroyed;
    VB_RESETTABLE(OnUnitDestroyed)
    static inline vb::Event<> OnButtonItemChosen;
    VB_RESETTABLE(OnButtonItemChosen)
    static inline vb::Event<> OnShowNoInternetWindow;
    VB_RESETTABLE(OnShowNoInternetWindow)
    static inline vb::Event<> OnMapsPageOpened;
    VB_RESETTABLE(OnMapsPageOpened)

    static void SendFreezeStateObject(bool isFrozen) { OnFreezeStateObject.Raise(isFrozen); }
    static void SendActivateStateObject(bool isActivated) { OnActivateStateObject.Raise(isActivated); }
    static void SendActivationButtonInteractable(bool interactable) { OnActivationButtonInteractable.Raise(interactable); }
    // The name is passed by reference, so a listener that wants to keep it has to copy it.
    static void SendObjectNameText(const std::string& name) { OnObjectNameText.Raise(name); }
    // GameManager sends 0 each time it arms an object, even when the instrument was already 0, so
    // a call does not prove a change.
    static void SendChangeInstrument(int instrNum) { OnChangeInstrument.Raise(instrNum); }
    // Carries no slot number; a listener has to ask GameManager's RewardedSlotOpen which slots are
    // open.
    static void SendRewardedItemOpened() { OnRewardedItemOpened.Raise(); }
    // GameManager raises this after it has set the depth and body type of a placed block, so
    // listeners get the finished object.
    static void SendObjectSpawned(vb::GameObject* spawnedObject) { OnObjectSpawned.Raise(spawnedObject); }
    static void SendBattleStarted() { OnBattleStarted.Raise(); }
    // After a return from the background this can be followed at once by SendBattleStarted, so
    // listeners must cope with both in direct succession.
    static void SendBattleStopped() { OnBattleStopped.Raise(); }
    static void SendUnitDestroyed(int team) { OnUnitDestroyed.Raise(team); }
    static void SendButtonItemChosen() { OnButtonItemChosen.Raise(); }
    static void SendShowNoInternetWindow() { OnShowNoInternetWindow.Raise(); }
    static void SendMapsPageOpened() { OnMapsPageOpened.Raise(); }
};

}  // namespace game
