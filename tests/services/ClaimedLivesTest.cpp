// The listener of claimed games: each claim pays its lives once, however many listeners a world
// has and however often the one that listens is switched off and on.
#include <gtest/gtest.h>

#include "core/FreeLives.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"
#include "services/ClaimedLives.h"
#include "services/GameConfigs2015.h"

namespace rq {
namespace {

TEST(ClaimedLives, EachClaimPaysTwoLivesOnceWhateverListensInTheWorld) {
    World w;
    ClaimedLives* first = w.CreateObject("GameConfigs2015").AddComponent<ClaimedLives>();
    ClaimedLives* copy = w.CreateObject("GameConfigs2015").AddComponent<ClaimedLives>();
    w.Step();
    Notification<>& claimed = GameConfigs2015::Shared(w).ClaimedSuccessEvent;
    EXPECT_TRUE(first->listening());
    EXPECT_FALSE(copy->listening());
    const struct {
        const char* what;
        void (*before)(ClaimedLives& first);
        int lives;
    } steps[] = {
        {"a claim", [](ClaimedLives&) {}, 2},
        {"a second claim", [](ClaimedLives&) {}, 4},
        {"the listener switched off and on", [](ClaimedLives& l) { l.SetEnabled(false), l.SetEnabled(true); }, 6},
    };
    for (const auto& step : steps) {
        step.before(*first);
        claimed.Raise();
        EXPECT_EQ(lives::Count(w.Prefs()), step.lives) << step.what;
    }
}

}  // namespace
}  // namespace rq
