/*
 * Opens tip panels, pauses the game while one is open and plays the tip's video. Awake loads the
 * seen flags and wires the close buttons, and Start launches the delayed tips. ShowTip closes
 * whatever is open, activates the panel, then starts a routine that copies the video if needed and
 * prepares it; playback begins in OnVideoPrepared. CloseTip undoes this and marks the tip as seen.
 */
#include "game/shell/UI_TipsSystem.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/registration.h"
#include "engine/core/routine.h"
#include "engine/net/http.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "game/world/PauseController.h"

namespace game {
using namespace vb;

VB_REGISTER(UI_TipsSystem);

void UI_TipsSystem::Awake() {
    // Sized before loading, because LoadTipsState walks this vector and not the tip list. The two
    // must keep the same length, as indices checked against the list are used on the flags.
    _tipsShown.assign(tipDataList.size(), false);
    LoadTipsState();
    for (size_t i = 0; i < tipDataList.size(); ++i) {
        const TipData& tip = tipDataList[i];
        const int number = static_cast<int>(i) + 1;
        Transform* close = tip.tipPanel ? tip.tipPanel->transform()->Find("Panel/CloseButton") : nullptr;
        if (!close) {
            Debug::LogWarning("Объект 'Panel/CloseButton' не найден на панели 'Tip {0}'.", number);
        } else if (Button* b = close->gameObject()->GetComponent<Button>()) {
            const int index = static_cast<int>(i);
            // The token is kept with the button so that OnDestroy can take off this listener; left
            // behind, it would call into a destroyed system through `this`.
            _closeListeners.push_back({b, b->onClick.AddListener([this, index] { CloseTip(index); })});
        } else {
            Debug::LogWarning("Кнопка 'CloseButton' не найдена на панели 'Tip {0}' или на ней нет компонента Button.",
                              number);
        }
        if (VideoPlayer* p = tip.videoPlayer.get()) p->errorReceived.Add(this, &UI_TipsSystem::OnVideoError);
    }
}

void UI_TipsSystem::Start() {
    for (size_t i = 0; i < tipDataList.size(); ++i)
        if (!_tipsShown[i] && tipDataList[i].showAfterSeconds > 0)
            StartCoroutine(ShowTipAfterDelay(static_cast<int>(i), tipDataList[i].showAfterSeconds));
}

void UI_TipsSystem::OnDestroy() {
    for (CloseListener& l : _closeListeners)
        if (Button* b = l.button.get()) b->onClick.RemoveListener(l.token);
    _closeListeners.clear();
    for (const TipData& tip : tipDataList)
        if (VideoPlayer* p = tip.videoPlayer.get()) {
            p->errorReceived.Remove(this, &UI_TipsSystem::OnVideoError);
            p->prepareCompleted.Remove(this, &UI_TipsSystem::OnVideoPrepared);
        }
    // Gone with a tip open (its scene unloaded): give the pause back and tell the listeners. Only the
    // live service is asked; nothing is made during destruction.
    if (_holdsState && _isAnyTipActive) {
        // Both flags are cleared before the event is raised, so a listener that asks
        // IsAnyTipActive already gets false.
        _isAnyTipActive = false;
        _holdsState = false;
        if (PauseController* pc = PauseController::Instance()) pc->ReleasePause(PauseController::PauseSource::Tips);
        OnStateChanged.Raise(false);
    }
}

bool UI_TipsSystem::IsTipShown(int i) const {
    return i >= 0 && i < static_cast<int>(_tipsShown.size()) && _tipsShown[i];
}

// Does no range check: callers pass an index already known to be inside tipDataList.
bool UI_TipsSystem::IsPanelOpen(int i) const {
    GameObject* panel = tipDataList[i].tipPanel.get();
    return panel && panel->activeSelf();
}

Routine UI_TipsSystem::ShowTipAfterDelay(int tipIndex, float delay) {
    co_await WaitForSeconds(delay);
    // ShowTip checks the seen flag again, so a tip opened by a button and closed during the delay
    // does not come up a second time.
    ShowTip(tipIndex);
}

void UI_TipsSystem::ShowTip(int tipIndex) {
    const int count = static_cast<int>(tipDataList.size());
    if (tipIndex < 0 || tipIndex >= count) {
        Debug::LogError("Индекс подсказки {0} находится вне допустимого диапазона.", tipIndex);
        return;
    }
    if (_tipsShown[tipIndex]) return;
    for (int j = 0; j < count; ++j)
        if (IsPanelOpen(j)) CloseTip(j);
    if (GameObject* panel = tipDataList[tipIndex].tipPanel.get()) panel->SetActive(true);
    UpdateActiveState(true);
    StartCoroutine(PrepareAndPlayVideo(tipDataList[tipIndex]));
}

void UI_TipsSystem::CloseTip(int tipIndex) {
    // The range test must come first, since IsPanelOpen indexes the list directly. An already
    // closed panel ends here too, so a second press changes nothing.
    if (tipIndex < 0 || tipIndex >= static_cast<int>(tipDataList.size()) || !IsPanelOpen(tipIndex)) return;
    TipData& tip = tipDataList[tipIndex];
    // Also a video still being prepared: it must not start behind the closed panel.
    if (VideoPlayer* p = tip.videoPlayer.get(); p && (p->isPlaying() || p->isPreparing())) p->Stop();
    tip.tipPanel->SetActive(false);
    UpdateActiveState(false);
    // A tip becomes seen on closing, not on opening: if the game quits while it is open, it can
    // appear again next time.
    if (!_tipsShown[tipIndex]) {
        _tipsShown[tipIndex] = true;
        SaveTipsState();
    }
}

void UI_TipsSystem::UpdateActiveState(bool isActive) {
    // Acting only on a change keeps pause requests and releases paired, one for one.
    if (_isAnyTipActive == isActive) return;
    _isAnyTipActive = isActive;
    // _isAnyTipActive is shared by all instances, while this flag is per instance: OnDestroy uses
    // it to release only a pause this system asked for.
    _holdsState = isActive;
    PauseController* pc = PauseController::Instance();
    if (!pc) pc = PauseController::EnsureInstance();
    if (pc) {
        if (isActive) pc->RequestPause(PauseController::PauseSource::Tips);
        else pc->ReleasePause(PauseController::PauseSource::Tips);
    }
    OnStateChanged.Raise(isActive);
}

void UI_TipsSystem::LoadTipsState() {
    // Entries go by zero-based list position, so the first tip is TipShown_0. Reordering
    // tipDataList or inserting in the middle hands stored flags to other tips.
    for (size_t i = 0; i < _tipsShown.size(); ++i)
        _tipsShown[i] = PlayerPrefs::GetInt(PrefPrefix + std::to_string(i), 0) == 1;
}

void UI_TipsSystem::SaveTipsState() {
    for (size_t i = 0; i < _tipsShown.size(); ++i) PlayerPrefs::SetInt(PrefPrefix + std::to_string(i), _tipsShown[i] ? 1 : 0);
    PlayerPrefs::Save();
}

// Delays are started only in Start, so a tip skipped there as seen does not open by itself until
// the system starts again; ShowTip can open it at once.
void UI_TipsSystem::ResetAllTips() {
    for (size_t i = 0; i < _tipsShown.size(); ++i) _tipsShown[i] = false;
    SaveTipsState();
    Debug::Log("Состояние всех подсказок сброшено.");
}

// Takes the tip by value: the routine outlives the call that started it, and a copy does not
// depend on the list staying unchanged while it is suspended.
Routine UI_TipsSystem::PrepareAndPlayVideo(TipData tip) {
    VideoPlayer* player = tip.videoPlayer.get();
    if (!player || tip.videoFileName.empty()) co_return;
    const std::string destination = Files::Join(Application::persistentDataPath(), tip.videoFileName);
    if (!Files::Exists(destination)) {
        const std::string source = Files::Join(Application::streamingAssetsPath(), tip.videoFileName);
        Debug::Log("Copying video from " + source + " to " + destination);
        std::shared_ptr<HttpRequest> request = HttpRequest::Get(source);
        co_await request;
        if (!request->success()) {
            Debug::LogError("Failed to copy video: " + request->error());
            co_return;
        }
        // The copy is written whole to a temporary file and renamed into place: a copy cut short
        // (the game killed meanwhile) leaves no file at the destination, so it is made again.
        const std::string folder = destination.substr(0, destination.find_last_of('/'));
        Files::CreateDirectory(folder);
        Files::RemoveStaleTemporaries(folder);
        if (!Files::WriteAllBytes(destination, request->bytes())) {
            Debug::LogError("Failed to copy video: it could not be written to " + destination);
            co_return;
        }
        request.reset();
        // Closed while the copy was made: the copy stays for next time, nothing plays now.
        if (!tip.tipPanel || !tip.tipPanel->activeSelf()) co_return;
        // The player may have been destroyed while the download was awaited, so the pointer taken
        // at the top is fetched again.
        player = tip.videoPlayer.get();
        if (!player) co_return;
    }
    Debug::Log("Playing video from: " + destination);
    player->url = destination;
    player->Prepare();
    player->prepareCompleted.Add(this, &UI_TipsSystem::OnVideoPrepared);
}

void UI_TipsSystem::OnVideoPrepared(VideoPlayer* source) {
    // Only for a tip that is still open: a closed one's video stays still.
    for (size_t i = 0; i < tipDataList.size(); ++i)
        if (tipDataList[i].videoPlayer.get() == source && IsPanelOpen(static_cast<int>(i))) {
            source->Play();
            return;
        }
}

void UI_TipsSystem::OnVideoError(VideoPlayer*, const std::string& message) {
    Debug::LogError("VideoPlayer Error: " + message);
}

}  // namespace game
