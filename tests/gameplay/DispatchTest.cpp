// The trigger dispatch of the player's car: what each tagged volume pays and does.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/template/FloatingPoints.h"
#include "tests/gameplay/MissionFixture.h"

using namespace rq;
using namespace rq::test;

namespace {

// Gathers the text of each floating display in the world, so comparing the whole list checks the
// number of displays as well as their wording.
std::vector<std::string> PointsShown(World& w) {
    std::vector<std::string> texts;
    for (FloatingPoints* p : w.FindObjectsOfType<FloatingPoints>()) texts.push_back(p->text);
    return texts;
}

}  // namespace

// Each row states what one trigger changes, measured against a start of 1000 coins, 100 energy and
// 100 in the wallet. The BoltCoinA row, for example, expects 1000 coins, 100 energy, 102 in both
// the wallet and its stored key, and a single "+2" on display.
TEST(Dispatch, EveryRowPaysAndSoundsAsItsTagSays) {
    constexpr float kCoin = PlayerHandlerGameplay::kCoinVolume;
    constexpr float kEnergy = PlayerHandlerGameplay::kEnergyVolume;
    // Marks a row that expects no sound. It is negative so that it cannot be mistaken for a
    // volume.
    constexpr float kSilent = -1.f;
    struct Case {
        const char* object;  // its tag is the row
        int coins;
        float energy;
        int wallet;
        const char* points;  // nullptr: none shown
        bool gone;           // inactive afterwards: collected, or its mission took it away
        float volume;
        // An absolute count, unlike the coin, energy and wallet columns, which are differences.
        int adverts;
        DriveEnd end;
    } cases[] = {
        {"BottleStart", 0, 0.f, 0, nullptr, true, kCoin, 1, DriveEnd::None},
        {"CoinBonus", 45, 4.f, 0, "+45", true, kCoin, 0, DriveEnd::None},
        {"OlenStart", 0, 0.f, 0, nullptr, true, kCoin, 1, DriveEnd::None},
        {"FiftyCoinsOlen", 3200, 0.f, 0, "+3200", true, kCoin, 1, DriveEnd::None},
        {"Olen1", 0, 0.f, 0, "+1", true, kCoin, 1, DriveEnd::None},
        {"BoltCoinA", 0, 0.f, 2, "+2", true, kCoin, 0, DriveEnd::None},
        {"HundredCoinsA", 100, 0.f, 0, "+100", true, kCoin, 0, DriveEnd::None},
        {"FiveHundredCoins", 500, 0.f, 0, "+500", true, kCoin, 0, DriveEnd::None},
        {"RacingStart", 0, 0.f, 0, nullptr, false, kCoin, 1, DriveEnd::None},
        {"Battery", 0, 10.f, 35, "+35", true, kEnergy, 1, DriveEnd::None},
        {"Battery1", 0, 5.f, 0, "+1", true, kCoin, 0, DriveEnd::None},
        {"RacingFinish", 4250, 100.f, 0, "+4250", true, kEnergy, 1, DriveEnd::None},
        {"bakA", 0, 30.f, 0, nullptr, true, kEnergy, 0, DriveEnd::None},
        {"bakFull", -150, 150.f, 0, "-150", true, kEnergy, 1, DriveEnd::None},
        {"DeadZone", 0, 0.f, 0, nullptr, false, kSilent, 0, DriveEnd::GameOver},
        {"MagicBox", 5000, 0.f, 0, "+5000", true, kCoin, 0, DriveEnd::YouWin},
    };
    for (const Case& c : cases) {
        // A new scene for each row keeps adverts, floating texts and an ended drive from carrying
        // over into the next one.
        MissionScene m;
        Object& entered = m.o(c.object);
        entered.SetActive(true);  // targets wait hidden until their mission shows them
        // The stored key and the wallet's own field are checked separately below, so both start
        // from the same 100.
        m.w().Prefs().SetInt(kWalletKey, 100);
        m.wallet->totalMoney = 100;
        // bakFull takes this to 250, more than the 170 that a frame would leave, so the energy has
        // to be checked before any further frame runs.
        m.player().totalEnergy = 100.f;
        m.player().totalCoins = 1000;
        // The sound check compares the entire list, so anything recorded before the trigger has to
        // go.
        m.audio->oneShotVolumes.clear();

        m.Enter(c.object);

        // Adds the row's tag to the message of each failure in the rest of this pass.
        SCOPED_TRACE(c.object);
        EXPECT_EQ(m.player().totalCoins, 1000 + c.coins);
        EXPECT_FLOAT_EQ(m.player().totalEnergy, 100.f + c.energy);
        EXPECT_EQ(m.wallet->totalMoney, 100 + c.wallet);
        EXPECT_EQ(m.w().Prefs().GetInt(kWalletKey), 100 + c.wallet);  // stored at once
        EXPECT_EQ(PointsShown(m.w()), c.points ? std::vector<std::string>{c.points} : std::vector<std::string>{});
        EXPECT_EQ(entered.activeSelf(), !c.gone);
        // Exact float comparison works here because silent rows hold a copy of this same constant.
        if (c.volume == kSilent) {
            EXPECT_TRUE(m.audio->oneShotVolumes.empty());
        } else {
            EXPECT_EQ(m.audio->oneShotVolumes, std::vector<float>{c.volume});
        }
        EXPECT_EQ(m.d.ads().shownCount(), c.adverts);
        EXPECT_EQ(m.d.gameplay->endReason(), c.end);
    }
}

// The wallet is still credited and the mission still moves on when no advert can be shown.
TEST(Dispatch, NoAdvertReadySkipsOnlyTheAdvert) {
    MissionScene m;
    m.d.ads().SetAvailable(false);
    m.o("Battery").SetActive(true);
    m.Enter("Battery");
    EXPECT_EQ(m.wallet->totalMoney, 35);
    EXPECT_TRUE(m.o("FinishTheBottle").activeSelf());
    EXPECT_EQ(m.d.ads().shownCount(), 0);
}

TEST(Dispatch, NothingHappensOnceTheDriveIsOverOrForAnUnknownTag) {
    MissionScene m;
    // An object with a proper trigger collider whose tag has no row in the dispatch, so it stays
    // active and shows no points.
    Object& other = m.d.Pickup("Finish");
    m.d.Enter(other);
    EXPECT_TRUE(other.activeSelf());
    EXPECT_TRUE(PointsShown(m.w()).empty());

    // Ends the drive directly, without a trigger. HundredCoinsA would otherwise pay 100 and
    // vanish, and BottleStart would vanish too.
    m.d.gameplay->GameOver();
    m.Enter("HundredCoinsA");
    m.Enter("BottleStart");
    EXPECT_TRUE(m.o("HundredCoinsA").activeSelf());
    EXPECT_EQ(m.player().totalCoins, 0);
    EXPECT_FALSE(m.o("FindTheBottle").activeSelf());
}

TEST(Dispatch, WorksWithoutTheTemplateOrTheControllerOrTheWallet) {
    MissionScene m;
    World& w = m.w();
    w.Destroy(&m.d.gameplay->object());
    w.Destroy(&m.menu().object());
    w.Destroy(&m.wallet->object());
    // Runs a frame after the three Destroy calls, before the first trigger is entered.
    w.Step();
    m.Enter("HundredCoinsA");
    EXPECT_EQ(m.player().totalCoins, 100);
    m.o("Battery").SetActive(true);
    m.Enter("Battery");  // no wallet to credit, no panel to open: the rest still happens
    EXPECT_FALSE(m.o("Battery").activeSelf());
    EXPECT_EQ(w.Prefs().GetInt(kWalletKey), 0);
    m.Enter("DeadZone");
    m.Enter("MagicBox");
    // 100 from HundredCoinsA plus 5000 from MagicBox. With no gameplay handler there is no ended
    // drive to block the box after DeadZone, whereas in a complete scene the pick-up that follows
    // DeadZone pays nothing.
    EXPECT_EQ(m.player().totalCoins, 5100);
}

TEST(Dispatch, DeadZoneAndMagicBoxStopTheCarAndEndTheDrive) {
    struct Case {
        const char* zone;
        const char* text;
        int coins;
    } cases[] = {{"DeadZone", "Game Over", 0}, {"MagicBox", "You Win", 5000}};
    for (const Case& c : cases) {
        DriveOptions o;
        // Without this option the car has no VehicleController, and the canControl check would
        // have nothing to read.
        o.vehicleController = true;
        MissionScene m(o);
        m.Enter(c.zone);
        EXPECT_FALSE(m.d.car->GetComponent<VehicleController>()->canControl) << c.zone;
        EXPECT_TRUE(m.d.gameplay->gameOver());
        m.Enter("HundredCoinsA");  // the drive is over: no more pick-ups
        m.w().RunFrames(125);      // player died 2 s later, then the template's panel
        EXPECT_TRUE(m.d.gameoverCanvas->activeSelf()) << c.zone;
        EXPECT_EQ(m.d.endReason->text, c.text);
        // MagicBox leaves 5000 and not 5100, because HundredCoinsA was entered after the drive had
        // ended.
        EXPECT_EQ(m.player().totalCoins, c.coins);
        EXPECT_EQ(m.w().time().timeScale, 0.f);
    }
}
