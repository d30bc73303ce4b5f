/*
 * Shows the state of the daily reward and rebuilds its rows from the scene's spawn items, while
 * DailyRewardManager keeps the claim progress and decides what is available. The open button,
 * claim button, status line and rows are all redrawn from that manager's answers, so a refresh has
 * to follow a change of its state. Opening the panel and claiming both go through RebuildUI, which
 * groups the items by required day and hands each group to CreateDayRow and then CreateIcon. Pause
 * notices and availability together drive the pulse of the open button, whose resting scale must
 * be captured in Awake before a pulse changes it.
 */
#include "game/services/DailyRewardController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/format.h"
#include "engine/core/localization.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "game/services/DailyRewardManager.h"
#include "game/shell/SelectToSpawn.h"
#include "game/world/PauseController.h"

namespace game {
using namespace vb;
using PauseSource = PauseController::PauseSource;

VB_REGISTER(DailyRewardController);

namespace {
// Gives null when the object carries a plain Transform, so callers handling a template's object
// test the result first.
RectTransform* RectOf(GameObject* g) { return dynamic_cast<RectTransform*>(g->transform()); }

GameObject* NewUiChild(Transform* parent, const std::string& name) {
    GameObject* g = GameObject::Create(name);
    // The RectTransform goes on before transform() is read for parenting, and RectOf relies on it
    // for objects built here.
    g->AddComponent<RectTransform>();
    g->transform()->SetParent(parent, false);
    return g;
}

// Anchored over the whole of its parent, reaching 12 units past its right edge.
void StretchOverIcon(RectTransform* rt) {
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->set_offsetMin({0, 0});
    rt->set_offsetMax({12, 0});
}
}  // namespace

std::string DailyRewardController::GetLocalizedText(const std::string& term) {
    if (term.empty()) return {};
    return Localization::Translate(term);
}

// Without a manager nothing counts as available, so the window falls back to its waiting look.
bool DailyRewardController::RewardAvailable() const {
    DailyRewardManager* m = DailyRewardManager::Instance();
    return m && m->IsRewardAvailable();
}

// The day the next claim will count as: after 2 claims it is 3. Right after today's claim it
// already names the following day, so callers pair it with RewardAvailable() before marking a row
// as today's.
int DailyRewardController::TodayDay() const {
    DailyRewardManager* m = DailyRewardManager::Instance();
    return (m ? m->TotalClaims() : 0) + 1;
}

// ---- lifecycle ----

void DailyRewardController::Awake() {
    ClaimInstance();  // a second window removes its object; its remaining steps still run
    if (mainPanel) mainPanel->SetActive(false);
    // Read before any pulse runs, because PulseRoutine multiplies this scale and StopPulsing
    // restores it; a value taken in mid-pulse would become the new resting size.
    if (openButton) originalScale = openButton->transform()->localScale();
}

void DailyRewardController::OnEnable() {
    PauseController* p = PauseController::EnsureInstance();
    p->OnPauseStateChanged.Add(this, &DailyRewardController::HandlePauseStateChanged);
    // Kept so that OnDisable unsubscribes from the same controller that was subscribed to here.
    pauseService_ = p;
    if (contentContainer) RebuildUI();
    UpdateClaimButtonState();
    // UpdateClaimButtonState may just have started the pulse, so a window enabled during a pause
    // has to stop it again.
    if (p->IsPaused()) StopPulsing();
    else UpdateOpenButtonColor();
}

void DailyRewardController::Start() {
    if (Button* b = openButton.get()) b->onClick.AddListener(this, &DailyRewardController::OpenPanel);
    if (Button* b = closeButton.get()) b->onClick.AddListener(this, &DailyRewardController::ClosePanel);
    if (Button* b = claimButton.get()) b->onClick.AddListener(this, &DailyRewardController::OnClaimClicked);
    RefreshSpawnButtons();
    StartCoroutine(WaitForClock());
}

void DailyRewardController::OnDisable() {
    if (PauseController* p = pauseService_.get()) p->OnPauseStateChanged.Remove(this, &DailyRewardController::HandlePauseStateChanged);
    pauseService_ = nullptr;
    StopPulsing();
}

// The states set in OnEnable may predate the manager's loaded time. This polls until the time is
// there, refreshes the buttons once and ends; with no manager it ends at the first check.
Routine DailyRewardController::WaitForClock() {
    for (;;) {
        // Game time: the wait stands still while the game is paused.
        co_await WaitForSeconds(ClockCheckSeconds);
        DailyRewardManager* m = DailyRewardManager::Instance();
        if (!m || m->IsTimeLoaded()) {
            UpdateClaimButtonState();
            co_return;
        }
    }
}

void DailyRewardController::HandlePauseStateChanged(bool paused) {
    if (paused) StopPulsing();
    else UpdateOpenButtonColor();
}

void DailyRewardController::RefreshSpawnButtons() {
    for (SelectToSpawn* s : FindObjectsOfType<SelectToSpawn>(true)) s->UpdateVisuals();
}

// ---- panel ----

void DailyRewardController::OpenPanel() {
    if (!mainPanel) return;
    mainPanel->SetActive(true);
    RebuildUI();
    UpdateClaimButtonState();
    // Requested after the refresh, which may start the pulse: a pause notice caused by this
    // request then reaches HandlePauseStateChanged last and stops it.
    if (PauseController* p = PauseController::Instance()) p->RequestPause(PauseSource::DailyReward);
}

void DailyRewardController::ClosePanel() {
    // A panel that is already closed returns here, so the delayed close after a claim does not
    // release the pause a second time if the player closed the window first.
    if (!mainPanel || !mainPanel->activeSelf()) return;
    mainPanel->SetActive(false);
    if (PauseController* p = PauseController::Instance()) p->ReleasePause(PauseSource::DailyReward);
}

void DailyRewardController::OnClaimClicked() {
    DailyRewardManager* m = DailyRewardManager::Instance();
    // Availability is asked again at the click, since the button's interactable flag only reflects
    // the last refresh.
    if (!gameObject()->activeInHierarchy() || !m || !m->IsRewardAvailable()) return;
    m->ClaimReward();
    // The claim has to come first: this refresh, the rows and the spawn buttons all read the
    // progress it has just changed.
    UpdateClaimButtonState();
    RebuildUI();
    RefreshSpawnButtons();
    StartCoroutine(CloseAfterClaim());
}

Routine DailyRewardController::CloseAfterClaim() {
    // Real time, because the open panel holds a pause and a wait in game time would stand still
    // with it.
    co_await WaitForSecondsRealtime(CloseAfterClaimSeconds);
    ClosePanel();
}

void DailyRewardController::UpdateClaimButtonState() {
    Button* claim = claimButton.get();
    // Without a claim button the status line and the open button are not refreshed from here
    // either.
    if (!claim) return;
    bool available = RewardAvailable();
    claim->set_interactable(available);
    if (Text* t = statusText.get()) {
        if (available) {
            std::string s = GetLocalizedText(i2StatusAvailableKey);
            // The built-in text stands in when the term has no translation.
            t->text = s.empty() ? "Награда доступна!" : s;
            t->color = Green;
        } else {
            std::string s = GetLocalizedText(i2StatusWaitKey);
            t->text = s.empty() ? "Приходи завтра!" : s;
            t->color = Yellow;
        }
    }
    UpdateOpenButtonColor();
}

void DailyRewardController::UpdateOpenButtonColor() {
    Image* img = openButtonImage.get();
    if (!img) return;
    if (RewardAvailable()) {
        img->color = openButtonAvailableColor;
        StartPulsing();
    } else {
        img->color = openButtonClaimedColor;
        StopPulsing();
    }
}

// ---- pulse ----

void DailyRewardController::StartPulsing() {
    // The check on pulseCoroutine makes repeated calls harmless: each refresh may call this, yet
    // only one routine writes the scale.
    if (!enablePulse || !openButton || !gameObject()->activeInHierarchy() || pulseCoroutine) return;
    pulseCoroutine = StartCoroutine(PulseRoutine());
}

void DailyRewardController::StopPulsing() {
    if (pulseCoroutine) StopCoroutine(pulseCoroutine);
    pulseCoroutine = {};
    // Restored even when no pulse was running, so a button stopped in mid-swing does not keep an
    // enlarged size.
    if (Button* b = openButton.get()) b->transform()->set_localScale(originalScale);
}

Routine DailyRewardController::PulseRoutine() {
    if (!openButton) {
        pulseCoroutine = {};
        co_return;
    }
    for (;;) {
        Button* b = openButton.get();
        if (!b) co_return;
        // Real time keeps the rhythm independent of the game's time scale.
        float t = Time::realtimeSinceStartup();
        // Maps the sine from -1..1 to 0..1. With pulseSpeed 2 a cycle lasts one second: at t =
        // 0.25 the sine is 1, wave is 1 and a pulseScaleAmount of 1.1 gives 1.1 times the resting
        // scale; at t = 0.75 wave is 0 and the scale is the resting one.
        float wave = std::clamp((std::sin(t * pulseSpeed * Mathf::PI) + 1) * 0.5f, 0.0f, 1.0f);
        b->transform()->set_localScale(originalScale * (1 + (pulseScaleAmount - 1) * wave));
        co_await NextFrame();
    }
}

// ---- rows ----

void DailyRewardController::ConfigureContainer() {
    if (!contentContainer) {
        GameObject* panel = mainPanel.get();
        if (!panel) {
            panel = GameObject::Find("UI/UI Daily Reward");
            if (!panel) panel = GameObject::Find("UI Daily Reward");
            if (panel) mainPanel = panel;
        }
        if (panel)
            if (Transform* c = panel->transform()->Find("Panel")) contentContainer = c;
    }
    Transform* c = contentContainer.get();
    if (!c) return;
    GameObject* g = c->gameObject();
    auto* layout = g->GetComponent<VerticalLayoutGroup>();
    if (!layout) layout = g->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 15;
    layout->childAlignment = TextAnchor::UpperCenter;
    // Rows keep their own sizes; the group only places them, and the fitter below sets the
    // container's height to match.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    auto* fitter = g->GetComponent<ContentSizeFitter>();
    if (!fitter) fitter = g->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
}

void DailyRewardController::RebuildUI() {
    if (!contentContainer) ConfigureContainer();
    Transform* container = contentContainer.get();
    if (!container) {
        Debug::LogWarning("[DailyReward] Cannot rebuild UI: contentContainer is null.");
        return;
    }
    // The old rows go at once, so the new ones are the only children from here on.
    while (container->childCount() > 0) DestroyImmediate(container->GetChild(container->childCount() - 1)->gameObject());
    // The ordered map puts rows in ascending day order whatever order the items are found in:
    // items requiring days 3, 1 and 3 give a row for day 1, then one for day 3 with two icons.
    // Items with no required day are left out.
    std::map<int, std::vector<SelectToSpawn*>> byDay;
    for (SelectToSpawn* s : FindObjectsOfType<SelectToSpawn>(true))
        if (s->RequireDailyDay() > 0) byDay[s->RequireDailyDay()].push_back(s);
    for (auto& [day, items] : byDay) CreateDayRow(day, items);
}

void DailyRewardController::CreateDayRow(int day, const std::vector<SelectToSpawn*>& items) {
    Transform* container = contentContainer.get();
    DailyRewardManager* m = DailyRewardManager::Instance();
    bool fromTemplate = static_cast<bool>(dayGroupPrefab);
    GameObject* row = nullptr;
    if (fromTemplate) {
        row = Instantiate(dayGroupPrefab.get(), container, false);
    } else {
        row = NewUiChild(container, "");
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 20;
        h->childAlignment = TextAnchor::MiddleLeft;
    }
    row->set_name(Format("DayGroup_{0}", day));

    // A template without a RichText gets no title; one is created only for rows built here.
    Text* title = row->GetComponentInChildren<RichText>(true);
    if (!title && !fromTemplate) {
        GameObject* t = NewUiChild(row->transform(), "DayText");
        auto* label = t->AddComponent<RichText>();
        label->fontSize = titleFontSize;
        label->alignment = TextAnchor::MiddleLeft;
        title = label;
    }
    if (title) {
        std::string format = GetLocalizedText(i2LocalizationKey);
        if (format.empty()) format = dayTextFormat;
        // The format comes from a translation or a designer field, so a malformed one must not
        // abort the rebuild; the row then falls back to plain "Day 3" for day 3.
        try {
            title->text = Format(format, day);
        } catch (const std::exception&) {
            title->text = Format("Day {0}", day);
        }
        // Green for an unlocked day, yellow for the one claimable now; other days keep the colour
        // the title already has.
        bool unlocked = m && m->IsItemUnlocked(day);
        if (unlocked) title->color = Green;
        else if (RewardAvailable() && day == TodayDay()) title->color = Yellow;
    }

    // A template may offer an "Icons" child to hold the pictures; otherwise they sit in the row
    // itself, beside the title.
    Transform* icons = row->transform()->Find("Icons");
    if (!icons) icons = row->transform();
    for (SelectToSpawn* item : items) CreateIcon(icons, item);
}

void DailyRewardController::CreateIcon(Transform* parent, SelectToSpawn* item) {
    GameObject* icon = nullptr;
    if (rewardItemPrefab) {
        icon = Instantiate(rewardItemPrefab.get(), parent, false);
        if (RectTransform* rt = RectOf(icon)) rt->sizeDelta = iconSize;
    } else {
        icon = NewUiChild(parent, "Icon");
        icon->AddComponent<CanvasRenderer>();
        icon->AddComponent<Image>();
        RectOf(icon)->sizeDelta = iconSize;
    }
    Transform* pictureChild = nullptr;
    Transform* checkmark = nullptr;
    // Names are compared in lower case, so "Icon" and "icon" both match, and the last match wins.
    // An icon built above has no children yet, so both pointers stay null for it.
    for (int i = 0; i < icon->transform()->childCount(); ++i) {
        Transform* c = icon->transform()->GetChild(i);
        std::string n = ToLower(c->gameObject()->name());
        if (n == "icon" || n == "image") pictureChild = c;
        if (n == "checkmark") checkmark = c;
    }
    DailyRewardManager* m = DailyRewardManager::Instance();
    int required = item->RequireDailyDay();
    bool unlocked = m && m->IsItemUnlocked(required);
    bool today = RewardAvailable() && required == TodayDay();

    Image* own = icon->GetComponent<Image>();
    Image* childPicture = pictureChild ? pictureChild->gameObject()->GetComponent<Image>() : nullptr;
    // The picture goes to the child image when there is one, which leaves the icon's own image
    // free to act as a frame.
    Image* picture = childPicture ? childPicture : own;
    if (picture) {
        picture->preserveAspect = true;
        if (item->RewardIcon()) picture->sprite = item->RewardIcon();
        picture->color = White;
    }
    // Only a separate frame takes the state colour; when the own image is the picture it stays
    // white and the overlay shows the state.
    if (own && childPicture) own->color = unlocked ? Green : today ? Yellow : White;

    Transform* overlay = icon->transform()->Find("GreenOverlay");
    if (!overlay) {
        GameObject* o = NewUiChild(icon->transform(), "GreenOverlay");
        o->AddComponent<CanvasRenderer>();
        auto* img = o->AddComponent<Image>();
        img->color = OverlayGreen;
        img->raycastTarget = false;
        StretchOverIcon(RectOf(o));
        overlay = o->transform();
    }
    overlay->gameObject()->SetActive(unlocked || today);
    // Moved to the end to draw over the picture; the checkmark is moved after it further down, so
    // it ends up on top of the tint.
    overlay->SetAsLastSibling();

    if (!checkmark) {
        GameObject* c = NewUiChild(icon->transform(), "Checkmark");
        auto* img = c->AddComponent<Image>();
        img->preserveAspect = true;
        img->raycastTarget = false;
        if (checkmarkSprite) {
            img->sprite = checkmarkSprite;
            img->color = White;
        } else {
            // With no sprite the image is fully transparent, so the object can still be switched
            // on and off without showing a blank box.
            img->color = Color::clear();
        }
        StretchOverIcon(RectOf(c));
        checkmark = c->transform();
    }
    checkmark->gameObject()->SetActive(unlocked);
    if (unlocked) {
        checkmark->SetAsLastSibling();
        // Keeps a layout group on the icon from moving the checkmark out of its place.
        if (auto* le = checkmark->gameObject()->GetComponent<LayoutElement>()) le->ignoreLayout = true;
    }

    Text* caption = icon->GetComponentInChildren<RichText>(true);
    // The fallback to a plain Text serves templates without RichText; an icon with neither has no
    // caption.
    if (!caption) caption = icon->GetComponentInChildren<Text>(true);
    if (!caption) return;
    const std::string& key = item->I2RewardTextKey();
    if (key.empty()) {
        caption->text.clear();
    } else {
        std::string t = GetLocalizedText(key);
        // An untranslated key is shown as it stands, while an item without a key clears any text
        // left from the template.
        caption->text = t.empty() ? key : t;
    }
}

}  // namespace game
