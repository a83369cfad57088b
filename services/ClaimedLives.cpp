#include "services/ClaimedLives.h"

#include "core/FreeLives.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"
#include "services/GameConfigs2015.h"

namespace rq {

namespace {
struct ClaimedLivesShared {
    Ref<ClaimedLives> listener;
};
}  // namespace

void ClaimedLives::OnEnable() {
    Ref<ClaimedLives>& listener = world().Shared<ClaimedLivesShared>().listener;
    if (listener && listener.get() != this) return;  // another one already pays the claims
    listener = Ref<ClaimedLives>(this);
    token_ = GameConfigs2015::Shared(world()).ClaimedSuccessEvent.Add([this] { Grant(); });
}

void ClaimedLives::OnDisable() {
    if (token_ == 0) return;
    GameConfigs2015::Shared(world()).ClaimedSuccessEvent.Remove(token_);
    token_ = 0;
    world().Shared<ClaimedLivesShared>().listener = Ref<ClaimedLives>();
}

void ClaimedLives::Grant() {
    PrefStore& prefs = world().Prefs();
    lives::Grant(prefs, lives::kPerClaim);
    world().log().Info("free lives: +" + std::to_string(lives::kPerClaim) + " for a claimed game, " +
                       std::to_string(lives::Count(prefs)) + " held");
}

void ClaimedLives::Reflect(TypeInfo<ClaimedLives>& t) { t.Base<Behaviour>(); }

}  // namespace rq
