/*
 * Sweeps all listed scroll views together to show that they move. Start checks the stored flag and
 * the list, then launches ShowHintRoutine, which awaits one ScrollAllPanels per direction. With
 * the default values the whole hint takes about 8 seconds: 1 of delay and two rounds of 3.5.
 */
#include "game/shell/UI_scrollHint.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/registration.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace game {
using namespace vb;

VB_REGISTER(UI_scrollHint);

void UI_scrollHint::Start() {
    if (showOnlyOnceEver && PlayerPrefs::GetInt(prefKey, 0) == 1) return;
    if (scrollPanels.empty()) {
        Debug::LogWarning("[UI_scrollHint] Список панелей пуст!");
        return;
    }
    StartCoroutine(ShowHintRoutine());
}

Routine UI_scrollHint::ShowHintRoutine() {
    co_await WaitForSeconds(startDelay);
    for (int i = 0; i < repeatCount; ++i) {
        // The target comes first, then the start: this sweep runs from 0 to 1, the next one back.
        // The views jump to the start value whatever position they had.
        co_await ScrollAllPanels(1, 0, scrollDuration);
        co_await WaitForSeconds(0.2f);
        co_await ScrollAllPanels(0, 1, scrollDuration);
        co_await WaitForSeconds(0.3f);
    }
    // Stored only after the last round, so an interrupted hint does not count as shown.
    if (showOnlyOnceEver) {
        PlayerPrefs::SetInt(prefKey, 1);
        PlayerPrefs::Save();
    }
}

void UI_scrollHint::SetAll(float value) {
    for (const Ref<ScrollRect>& r : scrollPanels) {
        ScrollRect* view = r.get();
        if (!view) continue;  // destroyed during the hint
        if (view->vertical) view->set_verticalNormalizedPosition(value);
        if (view->horizontal) view->set_horizontalNormalizedPosition(value);
    }
}

Routine UI_scrollHint::ScrollAllPanels(float targetValue, float startValue, float duration) {
    float elapsed = 0;
    // A duration of 0 or less skips the loop, and with it the division; the views then go straight
    // to the target.
    while (elapsed < duration) {
        elapsed += Time::deltaTime();
        const float t = Mathf::Clamp01(elapsed / duration);
        // Smoothstep, slow at both ends: t = 0.25 gives about 0.16, 0.5 gives 0.5 and 0.75 gives
        // about 0.84.
        const float s = t * t * (3 - 2 * t);
        SetAll(targetValue * s + startValue * (1 - s));
        co_await NextFrame();
    }
    SetAll(targetValue);
}

void UI_scrollHint::ResetShownState() {
    PlayerPrefs::DeleteKey(prefKey);
    PlayerPrefs::Save();
    Debug::Log("[UI_scrollHint] Состояние для '" + prefKey + "' сброшено.");
}

void UI_scrollHint::ManualTriggerTest() {
    // Builds always run in play: the designer's test restarts the hint whatever the stored flag says.
    StopAllCoroutines();
    StartCoroutine(ShowHintRoutine());
}

}  // namespace game
