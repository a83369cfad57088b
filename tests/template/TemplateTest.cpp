// The vehicle template: spawning, the end of a drive, over-speed coins and the coin side of the menu.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Graphics.h"
#include "platform/localisation/Localisation.h"
#include "platform/template/ArenaHandler.h"
#include "platform/template/FloatingPoints.h"
#include "platform/template/GameplayHandler.h"
#include "platform/template/MainMenuHandler.h"
#include "platform/template/PlayerHandler.h"
#include "platform/template/TemplateComponents.h"
#include "platform/template/TemplateEvents.h"
#include "platform/template/TemplateProperties.h"

using namespace rq;

namespace {

// Leaves the template components unregistered, which is enough for a test that adds its components
// by C++ type.
World MakeWorld() {
    WorldOptions o;
    o.contentDir = RQ_TEST_DATA;
    return World(std::move(o));
}

// Registers the template's component types, which the tests that spawn cars or name a handler type
// as text depend on. The world sits on the heap, so it keeps its address when the pointer is
// handed on.
std::unique_ptr<World> NewWorld() {
    WorldOptions o;
    o.contentDir = RQ_TEST_DATA;
    auto w = std::make_unique<World>(std::move(o));
    RegisterTemplateComponents(w->types());
    return w;
}

// A drive already under way, with a car, a hidden end panel and a gameplay handler wired to both.
// The raw pointers belong to objects inside the world and are good only as long as those live; a
// test that destroys the car must not touch player afterwards.
struct Drive {
    std::unique_ptr<World> world = NewWorld();
    GameplayHandler* gameplay = nullptr;
    PlayerHandler* player = nullptr;
    Text* reason = nullptr;
    Text* coins = nullptr;
    Object* panel = nullptr;

    // A startingEnergy of -1 leaves the tank to the player handler; 0 is a real amount and gives
    // an empty tank.
    explicit Drive(DriveMode mode = DriveMode::FreeRoam, float startingEnergy = -1.f) {
        World& w = *world;
        // Activation waits until the references and the mode are filled in, so no component wakes
        // up half configured. The Step after ResumeActivation is what sets the drive going.
        w.SuspendActivation();
        Object& car = w.CreateObject("Car");
        car.SetTag("Player");
        player = car.AddComponent<PlayerHandler>();
        panel = &w.CreateObject("EndPanel");
        // Hidden from the start, so that a test can tell when the end of the drive turns it on.
        panel->SetActive(false);
        reason = w.CreateObject("Reason", &panel->transform()).AddComponent<Text>();
        coins = w.CreateObject("Coins", &panel->transform()).AddComponent<Text>();
        // Real time as the template's normal pace, so frames count seconds.
        w.CreateObject("TemplateProperties").AddComponent<TemplateProperties>()->timeScale = 1.f;
        gameplay = w.CreateObject("Gameplay").AddComponent<GameplayHandler>();
        gameplay->mode = static_cast<int>(mode);
        gameplay->startingEnergy = startingEnergy;
        gameplay->endOfDrivePanel = Ref<Object>(panel);
        gameplay->endOfDriveReasonText = Ref<Text>(reason);
        gameplay->endOfDriveCoinsText = Ref<Text>(coins);
        w.ResumeActivation();
        w.Step();
    }
};

}  // namespace

TEST(GameplayHandler, SpawnsTheSelectedCarAtTheSpawnPointWithTheNamedHandler) {
    for (int selected : {0, 1, 7}) {  // 7 is past the list: the first car
        auto world = NewWorld();
        World& w = *world;
        w.Prefs().SetInt(keys::kSelectedVehicle, selected);
        PlayerHandler* spawned = nullptr;
        // Added before the first Step, because the car is spawned and announced during that step
        // and a later listener would miss it.
        TemplateNotifications(w).playerSpawned.Add([&](PlayerHandler* h) { spawned = h; });

        w.SuspendActivation();
        Object& spawn = w.CreateObject("Spawn");
        spawn.transform().SetPosition(Vector3(4.f, 1.f, -2.f));
        spawn.transform().SetEulerAngles(Vector3(0.f, 90.f, 0.f));
        auto* g = w.CreateObject("Gameplay").AddComponent<GameplayHandler>();
        g->spawnPoint = Ref<Transform>(&spawn.transform());
        g->playerCars = {"prefabs/testcar.json", "prefabs/othercar.json"};
        w.ResumeActivation();
        // Resuming activation alone does not start the game; the car and the started flag come
        // with the next Step.
        EXPECT_FALSE(g->gameStarted());
        w.Step();

        ASSERT_NE(spawned, nullptr) << selected;
        EXPECT_EQ(spawned, g->player());
        EXPECT_TRUE(g->gameStarted());
        Object& car = spawned->object();
        // Index 1 picks the second prefab; 0 and the out-of-range 7 both give the first one, so a
        // stale saved choice still yields a car.
        EXPECT_EQ(car.name(), selected == 1 ? "OtherCar" : "TestCar");
        EXPECT_NEAR(glm::length(car.transform().position() - Vector3(4.f, 1.f, -2.f)), 0.f, 1e-4f);
        EXPECT_NEAR(car.transform().eulerAngles().y, 90.f, 1e-3f);
    }
}

// TemplateProperties is a registered component but no player handler, so finding the name is not
// enough: the kind has to be checked too. The drive then stays unstarted and the log names the
// type.
TEST(GameplayHandler, APlayerHandlerTypeThatIsNotOneIsReported) {
    auto world = NewWorld();
    World& w = *world;
    w.SuspendActivation();
    auto* g = w.CreateObject("Gameplay").AddComponent<GameplayHandler>();
    g->playerCars = {"prefabs/testcar.json"};
    g->playerHandlerType = "TemplateProperties";
    w.ResumeActivation();
    w.Step();
    EXPECT_FALSE(g->gameStarted());
    EXPECT_TRUE(w.log().Contains("'TemplateProperties' is not a player handler type"));
}

TEST(GameplayHandler, EndOfDriveRaisesPlayerDiedTwoSecondsLaterThenShowsTheReasonAndFreezes) {
    struct Case {
        DriveEnd reason;
        const char* text;
    } cases[] = {
        {DriveEnd::OutOfBattery, "Out Of Battery"}, {DriveEnd::GameOver, "Game Over"}, {DriveEnd::YouWin, "You Win"}};
    for (const Case& c : cases) {
        Drive d;
        World& w = *d.world;
        int died = 0;
        bool panelHiddenWhenDied = false;
        // The panel is looked at inside the callback, since afterwards it is active in any case.
        // This pins the order: listeners run first, the panel appears after them.
        TemplateNotifications(w).playerDied.Add([&] {
            ++died;
            panelHiddenWhenDied = !d.panel->activeSelf();  // the game's own screen changes first
        });
        d.player->totalCoins = 42;
        d.gameplay->EndDrive(c.reason);
        // A win straight after another ending must not replace it; the text checked below is still
        // that of the first call.
        d.gameplay->EndDrive(DriveEnd::YouWin);  // the first reason stands
        EXPECT_FALSE(d.gameplay->gameStarted());
        EXPECT_TRUE(d.gameplay->gameOver());

        // 114 frames at 60 a second are 1.9 s and the 8 below bring it to 2.03 s, so the event has
        // to fall in between. At the template's default pace of 1.2 the same 114 frames would
        // already be 2.28 s of game time.
        w.RunFrames(114);  // 1.9 s
        EXPECT_EQ(died, 0);
        w.RunFrames(8);
        EXPECT_EQ(died, 1);
        EXPECT_TRUE(panelHiddenWhenDied);
        EXPECT_TRUE(d.panel->activeSelf());
        EXPECT_EQ(d.reason->text, c.text);
        EXPECT_EQ(d.coins->text, "42");
        // Ending the drive stops game time and pauses the sound, so whatever must still move on
        // the end screen cannot rely on scaled time.
        EXPECT_EQ(w.time().timeScale, 0.f);
        EXPECT_TRUE(AudioListener::pause(w));
        // DriveEndText gives the English wording, which equals the panel text here because no
        // localisation has been loaded.
        EXPECT_STREQ(DriveEndText(c.reason), c.text);
    }
}

TEST(GameplayHandler, TheEndOfDriveReasonIsShownInThePlayersLanguage) {
    struct Case {
        const char* localisation;
        DriveEnd reason;
        const char* text;
    } cases[] = {{"English", DriveEnd::OutOfBattery, "Out Of Battery"},
                 {"English", DriveEnd::GameOver, "Game Over"},
                 {"English", DriveEnd::YouWin, "You Win"},
                 {"Russian", DriveEnd::GameOver, "Игра окончена"},
                 {"French", DriveEnd::OutOfBattery, "Plus d'énergie"}};
    for (const Case& c : cases) {
        Drive d;
        World& w = *d.world;
        std::vector<std::string> errors;
        // The languages are loaded after the drive has begun but before it ends, so the text has
        // to be looked up when the drive ends and not when the handler starts.
        Localise(w).LoadFolder(std::string(RQ_CONTENT_DIR) + "/localisation", errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        ASSERT_TRUE(Localise(w).SetCurrent(c.localisation));
        d.gameplay->EndDrive(c.reason);
        // 130 frames are about 2.17 s, just past the two-second wait before the panel is filled.
        w.RunFrames(130);
        EXPECT_EQ(d.reason->text, c.text) << c.localisation;
        EXPECT_TRUE(w.log().Contains(std::string("drive over: ") + DriveEndText(c.reason))) << "the log stays English";
    }
}

// With -1 the handler's own 200 stays. The 0 case guards against treating zero as "not set".
TEST(GameplayHandler, TheCarStartsWithTheScenesTankElseItsHandlersOwn) {
    struct Case {
        float startingEnergy;
        float expected;
    } cases[] = {{-1.f, 200.f}, {55.f, 55.f}, {0.f, 0.f}};
    for (const Case& c : cases) {
        Drive d(DriveMode::FreeRoam, c.startingEnergy);
        EXPECT_FLOAT_EQ(d.player->totalEnergy, c.expected) << c.startingEnergy;
    }
}

// Coins gather in overSpeedCoins while the car is fast and move to totalCoins in one go when it
// drops below the minimum. A speed of exactly 60 counts as fast, 59 does not.
TEST(PlayerHandler, OverSpeedCoinsJoinTheDriveWhenTheCarSlowsDown) {
    Drive d;
    World& w = *d.world;
    d.player->speed = 60.f;  // the record's default minimum
    w.RunFrames(30);
    int counted = d.player->overSpeedCoins;
    // Half a second of driving gives 5 or 6 whole coins; the range leaves room for where the
    // fraction stands after the last frame.
    EXPECT_GE(counted, 5);
    EXPECT_LE(counted, 6);
    EXPECT_EQ(d.player->totalCoins, 0);

    d.player->speed = 59.f;
    w.Step();
    EXPECT_EQ(d.player->totalCoins, counted);
    EXPECT_EQ(d.player->overSpeedCoins, 0);
    // The fraction is cleared with the whole coins, so the next fast stretch starts from zero.
    EXPECT_EQ(d.player->overSpeedCoinsFloat, 0.f);
    auto floats = w.FindObjectsOfType<FloatingPoints>();
    // One payout makes one floating label, carrying the amount just moved and not the total.
    ASSERT_EQ(floats.size(), 1u);
    EXPECT_EQ(floats[0]->text, "+" + std::to_string(counted));
}

TEST(PlayerHandler, NothingIsCountedInArenasOrOnceTheDriveIsOver) {
    Drive arena(DriveMode::Arena);
    arena.player->speed = 120.f;
    arena.world->RunFrames(30);
    EXPECT_EQ(arena.player->overSpeedCoins, 0);

    Drive over;
    // Only half a second is run after this, well short of the two seconds until the freeze, so
    // counting has to stop with the call itself.
    over.gameplay->GameOver();
    over.player->speed = 120.f;
    over.world->RunFrames(30);
    EXPECT_EQ(over.player->overSpeedCoins, 0);
}

// A pass pays only on the highway and only at speed: 100 earns 25 coins, while 50, or 100 in free
// roam, earns nothing.
TEST(PlayerHandler, HighwayNearMissesPayOncePerPass) {
    struct Case {
        DriveMode mode;
        float speed;
        int coins;
    } cases[] = {{DriveMode::Highway, 100.f, 25}, {DriveMode::Highway, 50.f, 0}, {DriveMode::FreeRoam, 100.f, 0}};
    for (const Case& c : cases) {
        Drive d(c.mode);
        World& w = *d.world;
        Object& traffic = w.CreateObject("Truck");
        traffic.SetTag("Traffic");
        traffic.transform().SetPosition(Vector3(2.f, 0.f, 0.f));
        d.player->speed = c.speed;
        // Below the over-speed minimum so only near misses count.
        auto* props = w.CreateObject("Props").AddComponent<TemplateProperties>();
        props->minimumSpeedForOverSpeed = 500.f;
        // Ten frames beside the truck pay 25 and not 250, so the handler has to remember which
        // traffic it has already counted.
        w.RunFrames(10);  // still beside the car: counted once
        EXPECT_EQ(d.player->totalCoins, c.coins) << int(c.mode) << " " << c.speed;
        // Moving the truck 50 m away for one step ends the pass. When it returns it pays again,
        // which makes 50 in the highway case.
        traffic.transform().SetPosition(Vector3(2.f, 0.f, 50.f));
        w.Step();
        traffic.transform().SetPosition(Vector3(2.f, 0.f, 0.f));
        w.Step();  // the next pass counts again
        EXPECT_EQ(d.player->totalCoins, 2 * c.coins);
    }
}

TEST(PlayerHandler, TheCoinsOfTheDriveGoIntoPlayerCoinsWhenTheCarIsRemoved) {
    Drive d;
    World& w = *d.world;
    w.Prefs().SetInt(keys::kPlayerCoins, 1000);
    // The drive's total may go below zero, and it is added as it stands: 1000 - 50 = 950. Clamping
    // it at 0 on the way would make the purchase free.
    d.player->totalCoins = -50;  // a full tank bought with the drive's coins
    w.Destroy(&d.player->object());
    // The transfer hangs on the car's removal, and the step lets that be carried out before the
    // saved coins are read.
    w.Step();
    EXPECT_EQ(w.Prefs().GetInt(keys::kPlayerCoins), 950);
}

// The first two reads come before there is a record, then one is added. Get has to notice it, so
// the defaults it handed out earlier must not be held on to.
TEST(TemplateProperties, DefaultsHoldWithoutARecordInTheScene) {
    World w = MakeWorld();
    EXPECT_FLOAT_EQ(TemplateProperties::Get(w).timeScale, 1.2f);
    EXPECT_FLOAT_EQ(TemplateProperties::Get(w).minimumSpeedForOverSpeed, 60.f);
    auto* p = w.CreateObject("Props").AddComponent<TemplateProperties>();
    p->timeScale = 1.f;
    EXPECT_FLOAT_EQ(TemplateProperties::Get(w).timeScale, 1.f);
}

// Start fills in keys for a first run but leaves saved values alone: 77 coins stay 77, and an
// empty store gets 0.
TEST(MainMenuHandler, StartWritesMissingKeysOnly) {
    struct Case {
        bool preset;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        auto world = NewWorld();
        World& w = *world;
        if (c.preset) {
            w.Prefs().SetInt(keys::kPlayerCoins, 77);
            w.Prefs().SetInt(keys::kPlayerVolume, 1);
        }
        w.CreateObject("Menu").AddComponent<MainMenuHandler>();
        w.Step();
        EXPECT_TRUE(w.Prefs().HasKey(keys::kPlayerCoins));
        EXPECT_EQ(w.Prefs().GetInt(keys::kPlayerCoins), c.preset ? 77 : 0);
        // The fallback of -1 tells a written 0 from a key that is not there.
        EXPECT_EQ(w.Prefs().GetInt(keys::kPlayerVolume, -1), c.preset ? 1 : 0);
        // The stored number runs opposite to the loudness: 1 silences the listener and 0 gives
        // full volume.
        EXPECT_EQ(AudioListener::volume(w), c.preset ? 0.f : 1.f);
    }
}

// Starting from 12 shows that the amounts are added and not set, for example 12 + 5000 = 5012. The
// world is not stepped, so the credit must already be stored when the call returns.
TEST(MainMenuHandler, CreditsAddToPlayerCoins) {
    struct Case {
        void (MainMenuHandler::*op)();
        int amount;
    } cases[] = {{&MainMenuHandler::plaerCoins, 135000},
                 {&MainMenuHandler::plaerCoinsFree, 5000},
                 {&MainMenuHandler::CoinsFreeSocials, 10000},
                 {&MainMenuHandler::CoinsFreeads, 5000}};
    for (const Case& c : cases) {
        auto world = NewWorld();
        World& w = *world;
        w.Prefs().SetInt(keys::kPlayerCoins, 12);
        auto* menu = w.CreateObject("Menu").AddComponent<MainMenuHandler>();
        (menu->*c.op)();
        EXPECT_EQ(w.Prefs().GetInt(keys::kPlayerCoins), 12 + c.amount);
    }
}

TEST(MainMenuHandler, BuyVehicleBuysWhenTheCoinsCoverThePriceAndOtherwiseNamesTheMissingCoins) {
    auto world = NewWorld();
    World& w = *world;
    w.SuspendActivation();
    auto* menu = w.CreateObject("Menu").AddComponent<MainMenuHandler>();
    Object& message = w.CreateObject("NotEnough");
    message.SetActive(false);
    menu->notEnoughCoins = Ref<Object>(&message);
    menu->notEnoughCoinsText = Ref<Text>(message.AddComponent<Text>());
    // The first vehicle costs nothing; the second is the one that needs coins, and its index 1 is
    // used throughout.
    menu->vehicles = {{"starter", 0, "prefabs/testcar.json"}, {"big", 1000, "prefabs/othercar.json"}};
    w.ResumeActivation();
    w.Step();

    // 400 coins against a price of 1000 leave 600 missing, the number the message has to name. The
    // refusal takes no coins.
    w.Prefs().SetInt(keys::kPlayerCoins, 400);
    menu->SelectVehicle(1);
    menu->BuyVehicle();
    EXPECT_FALSE(menu->IsOwned(1));
    EXPECT_EQ(w.Prefs().GetInt(keys::kPlayerCoins), 400);
    EXPECT_TRUE(message.activeSelf());
    EXPECT_NE(menu->notEnoughCoinsText->text.find("600"), std::string::npos) << menu->notEnoughCoinsText->text;
    // SelectVehicle only marks the choice in the menu. The saved vehicle changes once the car is
    // owned, so a drive cannot start with an unpaid one.
    EXPECT_EQ(w.Prefs().GetInt(keys::kSelectedVehicle), 0);

    w.Prefs().SetInt(keys::kPlayerCoins, 1500);
    // No second SelectVehicle is needed, as the choice outlives the refused purchase. 1500 - 1000
    // leaves 500.
    menu->BuyVehicle();
    EXPECT_TRUE(menu->IsOwned(1));
    EXPECT_EQ(w.Prefs().GetInt(keys::kPlayerCoins), 500);
    EXPECT_EQ(w.Prefs().GetInt(keys::kSelectedVehicle), 1);
    menu->BuyVehicle();  // owned: only selected again, never paid twice
    EXPECT_EQ(w.Prefs().GetInt(keys::kPlayerCoins), 500);

    // The scene is saved by its name, as a string, although the key speaks of an index; it has to
    // be read with GetString.
    menu->SelectScene("Forest");
    EXPECT_EQ(w.Prefs().GetString(keys::kSceneIndex), "Forest");
}
