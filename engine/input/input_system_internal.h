// The input module of the frame loop: at the start of every frame it turns the window's SDL events
// (mouse, touch, keys, wheel, text, focus, minimise/restore, quit) into input events, then applies the
// queued events (platform and injected) to the state vb::Input reports.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/event.h"

namespace vb {

class InputSystem : public EngineSystem {
public:
    void Init() override;
    void PollEvents() override;
    void Shutdown() override;

    // Every SDL event the input system takes from the queue, after it handled it itself (other
    // modules that need window events, such as resizes, listen here instead of polling SDL).
    static Event<const SDL_Event&>& platformEvents();

    // Starts or stops SDL text input (the input field does this when it gains or loses focus).
    static void SetTextInputActive(bool active);

private:
    void Handle(const SDL_Event& e);
    int FingerSlot(SDL_FingerID id, bool create);
    std::unordered_map<SDL_FingerID, int> fingerIds_;
    bool minimised_ = false;
};

}  // namespace vb
