/*
 * Shows a level's goal panel for a while and keeps the count of collected pick-ups. Start fixes
 * the total, and Update hides the panel when due and calls Recount at intervals, which derives the
 * count from what is still found, refreshes the counter text and opens the gate.
 */
#include "gameplay/levels/LevelGoal.h"

#include "platform/engine/Object.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Graphics.h"
#include "platform/template/GameplayHandler.h"

namespace rq {

void LevelGoal::Start() {
    if (goalPanel) goalPanel->SetActive(true);
    // Collected pick-ups are deactivated, so what is still found by tag is still to collect.
    if (!pickupTag.empty()) total_ = static_cast<int>(FindGameObjectsWithTag(world(), pickupTag).size());
    // Fills the counter at once instead of after the first interval.
    Recount();
}

void LevelGoal::Update() {
    const float dt = TimeOf(world()).deltaTime;
    if (goalPanel && goalPanel->activeSelf()) {
        shownFor_ += dt;
        // A drive over before its time is up must not leave the goal over the end panel.
        if ((showSeconds > 0.f && shownFor_ >= showSeconds) || DriveEnded()) goalPanel->SetActive(false);
    }
    sinceCount_ += dt;
    if (sinceCount_ >= kRecountSeconds) Recount();
}

bool LevelGoal::DriveEnded() const {
    if (const GameplayHandler* g = GameplayHandler::Instance(world()); g && g->gameOver()) return true;
    for (const Ref<Object>& panel : endPanels)
        if (const Object* p = panel.get(); p && p->activeInHierarchy()) return true;
    // Without a handler and with no end panel visible the drive counts as still running.
    return false;
}

void LevelGoal::Recount() {
    sinceCount_ = 0.f;
    // Without a tag the counter text and the gate are left untouched.
    if (pickupTag.empty()) return;
    const int left = static_cast<int>(FindGameObjectsWithTag(world(), pickupTag).size());
    // With 10 at the start and 7 left, 3 are collected. Pick-ups that appear later could push the
    // remainder above the total, which gives 0 rather than a negative count.
    collected = total_ > left ? total_ - left : 0;
    if (counterText)
        counterText->text = std::to_string(std::min(collected, required)) + " / " + std::to_string(required);
    if (gate && collected >= required && gate->activeSelf()) gate->SetActive(false);
}

void LevelGoal::Reflect(TypeInfo<LevelGoal>& t) {
    t.Base<Behaviour>()
        .Field("goalPanel", &LevelGoal::goalPanel)
        .Field("showSeconds", &LevelGoal::showSeconds)
        .Field("endPanels", &LevelGoal::endPanels)
        .Field("pickupTag", &LevelGoal::pickupTag)
        .Field("required", &LevelGoal::required)
        .Field("gate", &LevelGoal::gate)
        .Field("counterText", &LevelGoal::counterText)
        .Field("collected", &LevelGoal::collected);
}

}  // namespace rq
