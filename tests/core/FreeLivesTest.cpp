// The free lives count: what a stored value reads as, granting, spending, and the label.
#include <gtest/gtest.h>

#include <climits>

#include "core/FreeLives.h"
#include "core/PrefKeys.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Graphics.h"
#include "platform/localisation/Localisation.h"

namespace rq {
namespace {

// Each row runs in a fixed order: store the old count, grant, spend, then read the count.
TEST(FreeLives, CountGrantAndSpendKeepTheStoredNumberSound) {
    struct Case {
        const char* what;
        // False leaves the key unset, which is not the same as storing 0.
        bool stored;
        int before;
        int grant;   // granted first
        int spends;  // then spent this often
        int after;
        int spent;  // how many of the spends took a life
    } cases[] = {
        {"fresh install", false, 0, 0, 1, 0, 0},
        {"a claim", false, 0, 2, 0, 2, 0},
        {"two claims", true, 2, 2, 0, 4, 0},
        {"spent down to none, then refused", true, 2, 0, 3, 0, 2},
        {"a damaged negative count is none", true, -5, 0, 1, 0, 0},
        {"a claim on a damaged count", true, -5, 2, 0, 2, 0},
        {"granting nothing or less changes nothing", true, 3, -4, 0, 3, 0},
        {"the count stops at the 32-bit limit", true, INT_MAX - 1, 2, 0, INT_MAX, 0},
    };
    for (const Case& c : cases) {
        auto prefs = PrefStore::InMemory();
        if (c.stored) prefs->SetInt(keys::kFreeLives, c.before);
        // Called in every row, even with 0 or less, which must leave a sound count alone. On a
        // stored -5 a grant of 2 gives 2, not -3; near the limit the sum must stop instead of
        // overflowing.
        lives::Grant(*prefs, c.grant);
        int spent = 0;
        // Spend reports whether a life was taken: from 2 lives, three tries give true, true,
        // false.
        for (int i = 0; i < c.spends; ++i) spent += lives::Spend(*prefs) ? 1 : 0;
        EXPECT_EQ(lives::Count(*prefs), c.after) << c.what;
        EXPECT_EQ(spent, c.spent) << c.what;
    }
}

TEST(FreeLives, TheLabelFollowsTheCountAndTheLanguage) {
    World w;
    Localise(w).SetTable("English", {{"lives.count", "Free lives:"}});
    Localise(w).SetTable("Russian", {{"lives.count", "Жизни:"}});
    Object& o = w.CreateObject("Lives");
    Text* text = o.AddComponent<Text>();
    FreeLivesLabel* label = o.AddComponent<FreeLivesLabel>();
    // This label gets no key, so it shows the bare number without any words.
    Object& bare = w.CreateObject("Count");
    Text* number = bare.AddComponent<Text>();
    bare.AddComponent<FreeLivesLabel>();
    label->key = "lives.count";
    w.Step();
    EXPECT_EQ(text->text, "Free lives: 0");
    EXPECT_EQ(number->text, "0");
    lives::Grant(w.Prefs(), 2);
    // The label catches up with the stored count during a step, not inside Grant.
    w.Step();
    EXPECT_EQ(text->text, "Free lives: 2");
    EXPECT_EQ(number->text, "2");
    // The count stays at 2 here, so a label that watched the number alone would keep the English
    // words.
    Localise(w).SetCurrent("Russian");
    w.Step();
    EXPECT_EQ(text->text, "Жизни: 2");
}

}  // namespace
}  // namespace rq
