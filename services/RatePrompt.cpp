#include "services/RatePrompt.h"

#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/device/Settings.h"
#include "platform/engine/Object.h"
#include "platform/engine/WorldMessages.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/components/Graphics.h"
#include "platform/template/GameServices.h"
#include "services/GameConfigs.h"
#include "services/GameConfigs2015.h"

namespace rq {

bool RatePrompt::ShouldAsk() {
    GameConfigs2015* promo = GameConfigs2015::mee(world());
    if (!promo || SharedOf<RatePromptShared>(world()).askedThisRun) return false;
    PrefStore& prefs = PrefsOf(world());
    if (prefs.GetString(keys::kRated) == "true") return false;
    const double from = GameSettings(world()).GetNumber("rate.askFromStart", kDefaultAskFromStart);
    return from >= 1 && prefs.GetInt(keys::kGameOpenCount, 0) >= from;
}

void RatePrompt::Start() {
    Object* box = panel.get();
    if (!box) return;
    if (!ShouldAsk()) {
        box->SetActive(false);
        return;
    }
    SharedOf<RatePromptShared>(world()).askedThisRun = true;
    gameConfigs* configs = gameConfigs::mee(world());
    if (Text* text = message.get(); text && configs && !configs->rateText.empty()) text->text = configs->rateText;
    box->SetActive(true);
}

void RatePrompt::Answer(const std::string& answer) {
    if (Object* box = panel.get()) box->SetActive(false);
    // Answered as the phone's prompt answers: a message by name to the surviving services.
    if (GameConfigs2015* promo = GameConfigs2015::mee(world()))
        SendMessage(world(), promo->object(), "OnRateClicked", Value(answer));
}

void RatePrompt::Rate() {
    if (GameConfigs2015* promo = GameConfigs2015::mee(world()))
        Links(world()).Open(promo->getLinkToUrl(gameConfigs::Shared(world()).gamePackageID));
    Answer("yes");
}

void RatePrompt::Later() { Answer("no"); }

void RatePrompt::Reflect(TypeInfo<RatePrompt>& t) {
    t.Base<Behaviour>()
        .Field("panel", &RatePrompt::panel)
        .Field("message", &RatePrompt::message)
        .Operation("Rate", &RatePrompt::Rate)
        .Operation("Later", &RatePrompt::Later);
}

}  // namespace rq
