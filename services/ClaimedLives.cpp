/*
 * Turns each ClaimedSuccessEvent into stored lives, with one subscriber per world chosen through a
 * shared listener reference. OnEnable takes that place and subscribes; OnDisable unsubscribes and
 * frees it, so a copy enabled afterwards can take over.
 */
#include "services/ClaimedLives.h"

#include "core/FreeLives.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldShared.h"
#include "services/GameConfigs2015.h"

namespace rq {

namespace {
struct ClaimedLivesShared {
    Ref<ClaimedLives> listener;
};
}  // namespace

void ClaimedLives::OnEnable() {
    Ref<ClaimedLives>& listener = SharedOf<ClaimedLivesShared>(world()).listener;
    if (listener && listener.get() != this) return;  // another one already pays the claims
    listener = Ref<ClaimedLives>(this);
    token_ = GameConfigs2015::Shared(world()).ClaimedSuccessEvent.Add([this] { Grant(); });
}

void ClaimedLives::OnDisable() {
    // Zero means this copy holds no subscription, so the shared reference may belong to another
    // listener and must be left alone.
    if (token_ == 0) return;
    GameConfigs2015::Shared(world()).ClaimedSuccessEvent.Remove(token_);
    token_ = 0;
    SharedOf<ClaimedLivesShared>(world()).listener = Ref<ClaimedLives>();
}

void ClaimedLives::Grant() {
    PrefStore& prefs = PrefsOf(world());
    lives::Grant(prefs, lives::kPerClaim);
    LogOf(world()).Info("free lives: +" + std::to_string(lives::kPerClaim) + " for a claimed game, " +
                        std::to_string(lives::Count(prefs)) + " held");
}

void ClaimedLives::Reflect(TypeInfo<ClaimedLives>& t) { t.Base<Behaviour>(); }

}  // namespace rq
