/*
 * Starts the advertising service from the stored settings and shows adverts on request. Both
 * behaviours initialise it in Start, before their operations are used. Next ends in an advert
 * attempt, while pokaz raises a notice if that attempt fails and otmenaerror hides the notice
 * again.
 */
#include "gameplay/world/AdvertButtons.h"

#include "platform/ads/RewardedAds.h"
#include "platform/device/Settings.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Showing.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldServices.h"

namespace rq {

void InitializeAdverts(World& world) {
    const Settings* settings = ServiceOf<Settings>(world);
    // Without a settings service the identifier is empty, and initialisation is still called.
    std::string gameId = settings ? settings->GetString(setting::kAdsGameId) : std::string();
    Ads(world).Initialize(gameId, false);
}

void PauseScript::Next() {
    ScenesOf(world()).LoadScene(SelectNext);
    // The result is dropped, because moving on does not depend on an advert being shown.
    ShowAdvertIfReady(world());
}

void PauseScript::Reflect(TypeInfo<PauseScript>& t) {
    t.Base<Behaviour>().Field("SelectNext", &PauseScript::SelectNext).Operation("Next", &PauseScript::Next);
}

void uads::pokaz() {
    if (!ShowAdvertIfReady(world())) SetShown(neterror, true);
}

void uads::otmenaerror() { SetShown(neterror, false); }

void uads::Reflect(TypeInfo<uads>& t) {
    t.Base<Behaviour>()
        .Field("neterror", &uads::neterror)
        .Operation("pokaz", &uads::pokaz)
        .Operation("otmenaerror", &uads::otmenaerror);
}

}  // namespace rq
