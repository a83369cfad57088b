// T_Money: the wallet display, spending, and every reward operation.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "core/PrefKeys.h"
#include "core/SaveProgress.h"
#include "core/T_Money.h"
#include "platform/ads/RewardedAds.h"
#include "platform/device/Culture.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Graphics.h"
#include "platform/template/GameServices.h"
#include "platform/template/MainMenuHandler.h"

using namespace rq;

namespace {

constexpr char kWalletKey[] = "Wallet";

// A world with one wallet wired to its texts, its notice and four covers. Cases build a new one
// each time, so saved keys, advert counts and opened links do not leak from one case to the next.
// The raw pointers are handles to things made through `world`, and the fixture frees none of them
// itself.
struct Garage {
    std::unique_ptr<World> world = std::make_unique<World>();
    T_Money* money = nullptr;
    Text* balance = nullptr;
    Text* vieved = nullptr;
    Object* neterror = nullptr;
    Object* covers[4] = {};
    MainMenuHandler* showroom = nullptr;

    // `prepare` runs before the wallet starts (preset keys, the showroom).
    template <class F>
    explicit Garage(F prepare) {
        World& w = *world;
        // A fixed culture keeps the expected separators independent of the machine. `prepare` runs
        // later and can replace it.
        w.SetService<Culture>(std::make_unique<Culture>("en_US"));
        Settings& s = GameSettings(w);
        s.Set(setting::kInstagramLink, "https://instagram.example/roadquesta");
        s.Set(setting::kVkLink, "https://vk.example/roadquesta");
        s.Set(setting::kFacebookLink, "https://facebook.example/roadquesta");
        s.Set(setting::kYoutubeLink, "https://youtube.example/roadquesta");
        // Adding the component must not start the wallet yet: its key, texts, notice and covers
        // are assigned below, and start-up reads saved values through them.
        w.SuspendActivation();
        Object& o = w.CreateObject("Money");
        money = o.AddComponent<T_Money>();
        money->totalMoneyKey = kWalletKey;
        balance = w.CreateObject("Balance").AddComponent<Text>();
        vieved = w.CreateObject("Vieved").AddComponent<Text>();
        money->totalMoneyText = Ref<Text>(balance);
        money->vieved = Ref<Text>(vieved);
        neterror = &w.CreateObject("neterror");
        // The notice begins hidden, so finding it active later means an operation raised it. The
        // covers get no such call, because hiding or showing them is the wallet's own work at
        // start.
        neterror->SetActive(false);
        money->neterror = Ref<Object>(neterror);
        // The position in this array is the cover number the tests use: 0 is cosialoff and 3 is
        // cosialoff3.
        Ref<Object>* fields[4] = {&money->cosialoff, &money->cosialoff1, &money->cosialoff2, &money->cosialoff3};
        for (int i = 0; i < 4; ++i) {
            covers[i] = &w.CreateObject("cover" + std::to_string(i));
            *fields[i] = Ref<Object>(covers[i]);
        }
        // Called after the default wiring, so it can override anything set above, such as the
        // wallet key or the culture.
        prepare(*this);
        w.ResumeActivation();
        // The world has been resumed and stepped once when the constructor returns, so a test can
        // check the start-up results straight away.
        w.Step();
    }
    Garage() : Garage([](Garage&) {}) {}

    World& w() { return *world; }
    PrefStore& prefs() { return world->Prefs(); }
    // Coins and Stored read the store and not the wallet's fields, so a check on them proves that
    // the amount was saved.
    int Coins() { return prefs().GetInt(keys::kPlayerCoins); }
    int Stored() { return prefs().GetInt(kWalletKey); }
};

}  // namespace

// The shown text is the grouped number followed by one space. Zero needs its own row because
// Culture::FormatGrouped prints nothing for 0, while the wallet has to show "0 ".
TEST(Wallet, DisplayRule) {
    struct Case {
        int balance;
        const char* shown;
    } cases[] = {{0, "0 "},    {50, "50 "}, {51, "51 "}, {999, "999 "}, {1000, "1,000 "}, {1234567, "1,234,567 "},
                 {-30, "-30 "}};
    for (const Case& c : cases) {
        // The balance is picked up at start, so each row presets the key and builds its own world.
        Garage g([&](Garage& x) { x.prefs().SetInt(kWalletKey, c.balance); });
        EXPECT_EQ(g.money->totalMoney, c.balance);
        EXPECT_EQ(g.balance->text, c.shown) << c.balance;
    }
}

TEST(Wallet, TheGroupSeparatorIsTheCulturesOwn) {
    Garage g([](Garage& x) {
        // Replaced before activation, so the first text the wallet writes already uses the German
        // separator.
        x.w().SetService<Culture>(std::make_unique<Culture>("de_DE"));
        x.prefs().SetInt(kWalletKey, 1234567);
    });
    EXPECT_EQ(g.balance->text, "1.234.567 ");
}

TEST(Wallet, SpendingStoresAndShowsTheNewBalance) {
    Garage g([](Garage& x) { x.prefs().SetInt(kWalletKey, 100); });
    // The argument is a signed change, not a new balance: 100 - 30 = 70.
    g.money->ChangeMoney(-30);
    EXPECT_EQ(g.Stored(), 70);
    EXPECT_EQ(g.balance->text, "70 ");
    EXPECT_EQ(g.money->GetMoney(), 70);
    // SetMoney adds its argument as well: 70 + 1000 gives 1070, not 1000.
    g.money->SetMoney(1000);
    EXPECT_EQ(g.Stored(), 1070);
    EXPECT_EQ(g.balance->text, "1,070 ");
}

// The wallet and the car shop's coins never wrap round to a debt or a fortune.
TEST(Wallet, SumsStopAtTheLimitsOfTheirSavedValues) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    // A sum past either end stays at that end: kMax - 5 plus 35 would be 30 too high, so kMax is
    // stored. The last row shows that a balance at the limit can still be spent from.
    struct Case {
        int balance, change, stored;
    } cases[] = {{kMax, 1, kMax}, {kMax - 5, 35, kMax}, {kMin, -1, kMin}, {kMin + 1, -30, kMin}, {kMax, -1, kMax - 1}};
    for (const Case& c : cases) {
        Garage g([&](Garage& x) { x.prefs().SetInt(kWalletKey, c.balance); });
        g.money->ChangeMoney(c.change);
        EXPECT_EQ(g.Stored(), c.stored) << c.balance << " + " << c.change;
        EXPECT_EQ(g.money->GetMoney(), c.stored);
    }
    // The car shop's coins follow the same rule through a different function: kMax - 100 plus
    // 135000 stops at kMax. No showroom is created, as AddPlayerCoins needs only the world.
    Garage g([](Garage& x) { x.prefs().SetInt(keys::kPlayerCoins, kMax - 100); });
    MainMenuHandler::AddPlayerCoins(g.w(), 135000);
    EXPECT_EQ(g.Coins(), kMax);
}

TEST(Wallet, RewardsCreditWhatTheyShouldAndStoreIt) {
    // `wallet` and `coins` are the amounts added to the starting balances, while `saves`,
    // `adverts` and `link` describe what one press leaves behind in a new world. Of the four
    // rewards that open a link, the YouTube one is expected to make no progress save.
    struct Case {
        const char* name;
        void (T_Money::*op)();
        int wallet;
        int coins;
        const char* flag;  // null: no flag
        int cover;         // -1: none
        int saves;
        int adverts;
        const char* link;
    } cases[] = {
        {"Pulcha", &T_Money::Pulcha, 2, 0, nullptr, -1, 0, 0, nullptr},
        {"Pulcha1", &T_Money::Pulcha1, 35, 0, nullptr, -1, 0, 0, nullptr},
        {"PulchaGarage", &T_Money::PulchaGarage, 7, 0, nullptr, -1, 0, 1, nullptr},
        {"subscribeads", &T_Money::subscribeads, 5, 5000, nullptr, -1, 0, 1, nullptr},
        {"PulchaGarageMoney", &T_Money::PulchaGarageMoney, 0, 5000, nullptr, -1, 0, 1, nullptr},
        {"subscribeInstagram", &T_Money::subscribeInstagram, 20, 0, keys::kHiddenButton, 0, 1, 0,
         "https://instagram.example/roadquesta"},
        {"subscribeVK", &T_Money::subscribeVK, 0, 10000, keys::kHiddenButton1, 1, 1, 0,
         "https://vk.example/roadquesta"},
        {"subscribeFB", &T_Money::subscribeFB, 0, 10000, keys::kHiddenButton2, 2, 1, 0,
         "https://facebook.example/roadquesta"},
        {"subscribeYOUTUBE", &T_Money::subscribeYOUTUBE, 0, 10000, keys::kHiddenButton3, 3, 0, 0,
         "https://youtube.example/roadquesta"},
    };
    for (const Case& c : cases) {
        // Starting from 100 and 1 instead of zero separates adding from overwriting. For
        // subscribeads the wallet must go from 100 to 105 and the coins from 1 to 5001.
        Garage g([](Garage& x) {
            x.prefs().SetInt(kWalletKey, 100);
            x.prefs().SetInt(keys::kPlayerCoins, 1);
        });
        // Checked before the operation, so a cover seen afterwards was shown by the operation and
        // not by start-up.
        for (Object* cover : g.covers) EXPECT_FALSE(cover->activeSelf()) << "flags unset at start";
        (g.money->*c.op)();
        EXPECT_EQ(g.Stored(), 100 + c.wallet) << c.name;
        EXPECT_EQ(g.money->totalMoney, 100 + c.wallet) << c.name;
        EXPECT_EQ(g.Coins(), 1 + c.coins) << c.name;
        if (c.flag) {
            EXPECT_EQ(g.prefs().GetInt(c.flag), 1) << c.name;
        }
        // With `cover` at -1 no index matches, so all four covers must stay hidden.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(g.covers[i]->activeSelf(), i == c.cover) << c.name << " cover " << i;
        EXPECT_EQ(ProgressSaveCount(g.w()), c.saves) << c.name;
        EXPECT_EQ(Ads(g.w()).shownCount(), c.adverts) << c.name;
        EXPECT_EQ(Links(g.w()).opened().size(), c.link ? 1u : 0u) << c.name;
        // The count above is a non-fatal check, so an empty list has to be ruled out here before
        // its first entry is read.
        if (c.link && !Links(g.w()).opened().empty()) {
            EXPECT_EQ(Links(g.w()).opened()[0], c.link);
        }
        EXPECT_FALSE(g.neterror->activeSelf()) << c.name;
    }
}

TEST(Wallet, WithoutAnAdvertEveryAdvertAndSocialRewardShowsTheNoticeAndChangesNothing) {
    // The link rewards belong in this list although the table above counts no shown advert for
    // them: they too are refused while no advert is available.
    void (T_Money::*ops[])() = {&T_Money::PulchaGarage,       &T_Money::subscribeads, &T_Money::PulchaGarageMoney,
                                &T_Money::subscribeInstagram, &T_Money::subscribeVK,  &T_Money::subscribeFB,
                                &T_Money::subscribeYOUTUBE};
    for (auto op : ops) {
        Garage g([](Garage& x) { x.prefs().SetInt(kWalletKey, 100); });
        // Switched off after the wallet has started, so the operation has to ask for availability
        // at the moment of the press.
        Ads(g.w()).SetAvailable(false);
        (g.money->*op)();
        EXPECT_TRUE(g.neterror->activeSelf());
        EXPECT_EQ(g.Stored(), 100);
        EXPECT_EQ(g.Coins(), 0);
        EXPECT_TRUE(Links(g.w()).opened().empty());
        EXPECT_EQ(ProgressSaveCount(g.w()), 0);
        for (Object* cover : g.covers) EXPECT_FALSE(cover->activeSelf());
    }
}

TEST(Wallet, CoversOfTakenRewardsShowAtStart) {
    Garage g([](Garage& x) {
        // Flags 1 and 3 are set and 0 and 2 are left absent, so a mix-up between neighbouring
        // covers would show. The value 7 checks that a flag other than 1 also counts as taken.
        x.prefs().SetInt(keys::kHiddenButton1, 1);
        x.prefs().SetInt(keys::kHiddenButton3, 7);
    });
    bool expected[4] = {false, true, false, true};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.covers[i]->activeSelf(), expected[i]) << i;
    // The fixture never initialises adverts itself, so this state comes from the wallet's own
    // start.
    EXPECT_TRUE(Ads(g.w()).initialized());
    EXPECT_TRUE(Ads(g.w()).testMode());
}

TEST(Wallet, TheFreeCarIsGrantedOnThePressAfterTheSixthVideo) {
    // `redCount` is the saved count before the press and `counterAfter` the wallet's count after
    // it. The grant depends on the count before the press being exactly 6: a press at 5 only
    // raises it to 6, and a press at 7 raises it to 8 and gives nothing more.
    struct Case {
        int redCount;
        bool adReady;
        int coinsAdded;
        int counterAfter;
        bool bought;
    } cases[] = {
        {5, true, 0, 6, false},
        {6, true, 135000, 7, true},
        {6, false, 135000, 6, true},  // granted even without a video; the count waits for one
        {7, true, 0, 8, false},
    };
    for (const Case& c : cases) {
        Garage g([&](Garage& x) {
            x.prefs().SetInt(keys::kRedCount, c.redCount);
            x.showroom = x.w().CreateObject("Showroom").AddComponent<MainMenuHandler>();
            // The player has no coins and the car costs 120000, so it can be owned only if the
            // 135000 are credited before the purchase.
            x.showroom->vehicles = {{"starter", 0, ""}, {"free car", 120000, ""}};
            x.showroom->showroomIndex = 1;
        });
        // Set once more after start-up, so the press acts on the second car whatever start-up left
        // selected.
        g.showroom->showroomIndex = 1;
        Ads(g.w()).SetAvailable(c.adReady);
        g.money->besplatnoWatch(nullptr);
        EXPECT_EQ(g.money->counter, c.counterAfter) << c.redCount;
        // The saved count moves only when a video was available. Without one it must still be the
        // preset value.
        EXPECT_EQ(g.prefs().GetInt(keys::kRedCount), c.adReady ? c.counterAfter : c.redCount);
        EXPECT_EQ(g.showroom->IsOwned(1), c.bought) << c.redCount;
        // Where the car is granted, 135000 - 120000 leaves 15000 coins. In the other rows the
        // balance stays at 0.
        EXPECT_EQ(g.Coins(), c.coinsAdded - (c.bought ? 120000 : 0)) << c.redCount;
        EXPECT_EQ(g.neterror->activeSelf(), !c.adReady);
        if (c.adReady) {
            EXPECT_EQ(g.vieved->text, std::to_string(c.counterAfter));
        }
    }
}

TEST(Wallet, TheYoutubeOfferNeedsTheNetwork) {
    for (bool reachable : {false, true}) {
        // The wallet has no reference to this object set here; it is there for besplatnoPoluchi to
        // find in the world and hide.
        Garage g([](Garage& x) { x.w().CreateObject("Mur"); });
        Network(g.w()).reachable = reachable;
        g.money->besplatnoPoluchi();
        EXPECT_EQ(g.neterror->activeSelf(), !reachable);
        // One press either does everything or nothing: coins, link and hidden object together, or
        // just the notice.
        EXPECT_EQ(g.Coins(), reachable ? 135000 : 0);
        EXPECT_EQ(Links(g.w()).opened().size(), reachable ? 1u : 0u);
        Object* mur = nullptr;
        // The search runs after the press, so AllObjects has to list inactive objects too, or the
        // reachable case would find nothing.
        for (Object* o : g.w().AllObjects())
            if (o->name() == "Mur") mur = o;
        // Fatal, because the next line would otherwise follow a null pointer.
        ASSERT_NE(mur, nullptr);
        EXPECT_EQ(mur->activeSelf(), !reachable);
    }
}

TEST(Wallet, PriceCaptionsHide) {
    Garage g;
    World& w = g.w();
    // Attached after start-up, so txtPriceOff has to follow these references when it is called.
    g.money->buyDet = Ref<Object>(&w.CreateObject("buyDet"));
    g.money->txt1 = Ref<Object>(&w.CreateObject("txt1"));
    g.money->txt23 = Ref<Object>(&w.CreateObject("txt23"));
    g.money->txtPriceOff();
    EXPECT_FALSE(g.money->buyDet->activeSelf());
    EXPECT_FALSE(g.money->txt1->activeSelf());
    EXPECT_FALSE(g.money->txt23->activeSelf());
}

TEST(Wallet, AWalletKeySharedWithTheCarShopIsReported) {
    // `prepare` replaces the fixture's own key before activation, so the wallet meets the shared
    // key during start-up and logs the message without any operation being called.
    Garage g([](Garage& x) { x.money->totalMoneyKey = keys::kPlayerCoins; });
    EXPECT_TRUE(g.w().log().Contains("totalMoneyKey must name a key of its own"));
}

TEST(Wallet, InstanceIsTheScenesWallet) {
    Garage g;
    EXPECT_EQ(T_Money::Instance(g.w()), g.money);
}
