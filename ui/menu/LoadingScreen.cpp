/*
 * Runs one asynchronous scene load and shows its progress. Load shows the object, resets the bar,
 * picks a tip and keeps the handle; Update polls that handle. A kept handle blocks further loads,
 * so both ways of failing, at the request or later, end with no handle and a hidden screen, ready
 * for another try.
 */
#include "ui/menu/LoadingScreen.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldMessages.h"
#include "platform/engine/WorldRandom.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Selectables.h"
#include "platform/localisation/Localisation.h"

namespace rq {

void LoadingScreen::LoadNextLevel() { Load(nextScene); }

void LoadingScreen::Load(std::string scene) {
    if (handle_) return;  // one load at a time: a second press while loading changes nothing
    object().SetActive(true);
    shownProgress_ = 0.f;
    if (Slider* bar = progressBar.get()) bar->SetValueWithoutNotify(0.f);
    if (Text* tip = tipText.get(); tip && !tips.empty()) {
        int pick = RandomOf(world()).Range(0, static_cast<int>(tips.size()));
        // The clamp keeps the index inside the list even if the pick came out as tips.size().
        tip->text = Localise(world()).Text(tips[static_cast<size_t>(std::clamp(pick, 0, int(tips.size()) - 1))]);
    }
    auto handle = ScenesOf(world()).LoadSceneAsync(scene);
    if (handle->failed) {
        LogOf(world()).Warning("loading screen: '" + scene + "' cannot be loaded; back to the menu");
        object().SetActive(false);
        return;
    }
    // Kept only after the refusal check, or a refused load would block every later one.
    handle_ = std::move(handle);
}

void LoadingScreen::Update() {
    // Unscaled time keeps wheel and bar moving while game time is slowed or stopped. At 0.02 s and
    // the default speed the wheel turns 6 degrees, and the bar closes 16 percent of its gap.
    float dt = TimeOf(world()).unscaledDeltaTime;
    if (Transform* wheel = spinner.get()) wheel->Rotate(Vector3(0.f, 0.f, -spinDegreesPerSecond * dt));
    if (!handle_) return;
    if (handle_->isDone && handle_->failed) {
        handle_.reset();
        object().SetActive(false);
        return;
    }
    // The bar eases towards the load's progress, so it moves every frame.
    shownProgress_ += (handle_->progress - shownProgress_) * std::min(1.f, dt * 8.f);
    if (Slider* bar = progressBar.get()) bar->SetValueWithoutNotify(shownProgress_);
}

void LoadingScreen::Reflect(TypeInfo<LoadingScreen>& t) {
    t.Base<Behaviour>()
        .Field("nextScene", &LoadingScreen::nextScene)
        .Field("progressBar", &LoadingScreen::progressBar)
        .Field("spinner", &LoadingScreen::spinner)
        .Field("tipText", &LoadingScreen::tipText)
        .Field("tips", &LoadingScreen::tips)
        .Field("spinDegreesPerSecond", &LoadingScreen::spinDegreesPerSecond)
        .Operation("LoadNextLevel", &LoadingScreen::LoadNextLevel)
        .Operation("Load", &LoadingScreen::Load);
}

// The string must match the operation name LoadingScreen registers in Reflect.
void LoadLevelOnClick::Start() { SendMessage(world(), object(), "LoadNextLevel", {}, false); }

}  // namespace rq
