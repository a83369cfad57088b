/*
 * Runs the main menu on top of the saved preferences: coins, owned cars, selected car, chosen
 * scene and mute flag are read from and written to PrefStore, and the texts and buttons are
 * refreshed from there after a change. Start puts the clock, sound and defaults in order and takes
 * over the saved car; SelectVehicle, SpawnShowroomCar and BuyVehicle then work on showroomIndex
 * and finish in ShowShopButtons. SelectScene stores the scene name that StartGame later loads.
 * References to texts, buttons and images may be empty, and each is tested before use.
 */
#include "platform/template/MainMenuHandler.h"

#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/InstanceAccessor.h"
#include "platform/engine/Saturating.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldScenes.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/components/Graphics.h"
#include "platform/template/TemplateKeys.h"

namespace rq {

// Static, so coins can be credited from a scene without a menu: the balance is saved either way,
// and the display is refreshed only if a menu exists. A negative amount takes coins away, with no
// check here that the balance covers it.
void MainMenuHandler::AddPlayerCoins(World& world, int amount) {
    PrefStore& prefs = PrefsOf(world);
    prefs.SetInt(keys::kPlayerCoins, SaturatingAdd(prefs.GetInt(keys::kPlayerCoins, 0), amount));
    if (MainMenuHandler* menu = Find(world)) menu->RefreshCoins();
}

// Each of these wrappers passes its fixed amount to AddPlayerCoins, so a balance of 1000 becomes
// 136000 here, saved and shown in one step.
void MainMenuHandler::plaerCoins() { AddPlayerCoins(world(), 135000); }
void MainMenuHandler::plaerCoinsFree() { AddPlayerCoins(world(), 5000); }
void MainMenuHandler::CoinsFreeSocials() { AddPlayerCoins(world(), 10000); }
void MainMenuHandler::CoinsFreeads() { AddPlayerCoins(world(), 5000); }

MainMenuHandler* MainMenuHandler::Find(World& world) { return InstanceAccessor<MainMenuHandler>::Get(world); }

// Car 0 needs no saved flag, so a new player has something to drive. The index is not
// range-checked here; the methods in this class that call it check theirs first.
bool MainMenuHandler::IsOwned(int index) const {
    if (index == 0) return true;
    return PrefsOf(world()).GetInt(keys::OwnedVehicle(index), 0) != 0;
}

// A car that is not owned can be put on show, but the saved selection then stays on the earlier
// car, so a drive does not spawn an unpaid one. An index outside the list is ignored. This changes
// the index and buttons, while the model is replaced by SpawnShowroomCar.
void MainMenuHandler::SelectVehicle(int index) {
    if (index < 0 || index >= static_cast<int>(vehicles.size())) return;
    showroomIndex = index;
    if (IsOwned(index)) PrefsOf(world()).SetInt(keys::kSelectedVehicle, index);
    ShowShopButtons();
}

void MainMenuHandler::SpawnShowroomCar() {
    if (showroomIndex < 0 || showroomIndex >= static_cast<int>(vehicles.size())) {
        LogOf(world()).Warning("main menu: no car " + std::to_string(showroomIndex) + " to show");
        return;
    }
    // Without a showroom point no car is placed or removed, and only the buttons are brought up to
    // date.
    if (Transform* at = showroomPoint.get()) {
        // The old car goes before the new one loads, so a prefab that fails leaves the showroom
        // empty and showroomCar() null.
        if (Object* old = showroomCar_.get()) Destroy(world(), old);
        const std::string& prefab = vehicles[static_cast<size_t>(showroomIndex)].prefab;
        showroomCar_ = Ref<Object>(InstantiatePrefab(world(), prefab, at->position(), at->rotation()));
        if (!showroomCar_) LogOf(world()).Warning("main menu: the showroom car '" + prefab + "' did not load");
    }
    ShowShopButtons();
}

// Select and buy are mutually exclusive, and an owned car shows an empty price.
void MainMenuHandler::ShowShopButtons() {
    if (showroomIndex < 0 || showroomIndex >= static_cast<int>(vehicles.size())) return;
    const bool owned = IsOwned(showroomIndex);
    if (Text* t = nameText.get()) t->text = vehicles[static_cast<size_t>(showroomIndex)].name;
    if (Object* o = selectButton.get()) o->SetActive(owned);
    if (Object* o = buyButton.get()) o->SetActive(!owned);
    if (Text* t = priceText.get())
        t->text = owned ? std::string() : std::to_string(vehicles[static_cast<size_t>(showroomIndex)].price);
}

void MainMenuHandler::BuyVehicle() {
    if (showroomIndex < 0 || showroomIndex >= static_cast<int>(vehicles.size())) {
        LogOf(world()).Warning("main menu: no car on show to buy");
        return;
    }
    PrefStore& prefs = PrefsOf(world());
    // A car already owned skips the payment, so pressing buy again just selects it and does not
    // charge twice.
    if (!IsOwned(showroomIndex)) {
        int price = vehicles[static_cast<size_t>(showroomIndex)].price;
        int coins = prefs.GetInt(keys::kPlayerCoins, 0);
        // With a price of 5000 and 3200 coins the message asks for 1800 more, and nothing is
        // saved. Coins equal to the price are enough and leave 0.
        if (coins < price) {
            std::string message = "You need " + std::to_string(price - coins) + " more coins";
            if (Text* t = notEnoughCoinsText.get()) t->text = message;
            if (Object* o = notEnoughCoins.get()) o->SetActive(true);
            LogOf(world()).Info("main menu: " + message);
            return;
        }
        prefs.SetInt(keys::OwnedVehicle(showroomIndex), 1);
        // The price is widened to 64 bits before the minus sign, so negating it cannot overflow an
        // int.
        prefs.SetInt(keys::kPlayerCoins, SaturatingAdd(coins, -static_cast<std::int64_t>(price)));
    }
    prefs.SetInt(keys::kSelectedVehicle, showroomIndex);
    RefreshCoins();
    ShowShopButtons();
}

// The key speaks of an index, but what it holds is the scene's name as a string. The name is not
// checked here.
void MainMenuHandler::SelectScene(std::string sceneName) { PrefsOf(world()).SetString(keys::kSceneIndex, sceneName); }

void MainMenuHandler::Sound() {
    PrefStore& prefs = PrefsOf(world());
    // Despite its name the value is a mute flag: 0 means sound on, anything else means muted, so a
    // toggle from 0 writes 1 and silences the game.
    prefs.SetInt(keys::kPlayerVolume, prefs.GetInt(keys::kPlayerVolume, 0) != 0 ? 0 : 1);
    ShowSound();
}

// Applies the saved flag without changing it, so Start can call it to restore the last choice.
void MainMenuHandler::ShowSound() {
    bool muted = PrefsOf(world()).GetInt(keys::kPlayerVolume, 0) != 0;
    AudioListener::SetVolume(world(), muted ? 0.f : 1.f);
    if (Image* image = soundImage.get()) image->sprite = muted ? soundOffSprite : soundOnSprite;
}

void MainMenuHandler::RefreshCoins() {
    if (Text* t = coinsText.get()) t->text = std::to_string(PrefsOf(world()).GetInt(keys::kPlayerCoins, 0));
}

void MainMenuHandler::StartGame() {
    std::string scene = PrefsOf(world()).GetString(keys::kSceneIndex);
    if (scene.empty()) {
        LogOf(world()).Warning("main menu: no scene chosen to start the game in");
        return;
    }
    // Only a scene of the build list: a saved value never names a file to read.
    ScenesOf(world()).LoadScene(scene);
}

void MainMenuHandler::Start() {
    // The menu always runs, also when the drive that led here ended frozen (an end-of-drive
    // screen or the pause stop the clock and the sound).
    TimeOf(world()).timeScale = 1.f;
    AudioListener::SetPause(world(), false);
    PrefStore& prefs = PrefsOf(world());
    // The defaults are written only when the key is missing, so a returning player keeps balance
    // and mute choice.
    if (!prefs.HasKey(keys::kPlayerCoins)) prefs.SetInt(keys::kPlayerCoins, 0);
    if (!prefs.HasKey(keys::kPlayerVolume)) prefs.SetInt(keys::kPlayerVolume, 0);
    int selected = prefs.GetInt(keys::kSelectedVehicle, 0);
    // A saved car outside the list leaves showroomIndex at the value the scene gave it.
    if (selected >= 0 && selected < static_cast<int>(vehicles.size())) showroomIndex = selected;
    ShowSound();
    RefreshCoins();
}

// The operation names must match what callers use as text, so the odd spellings stay as they are.
void MainMenuHandler::Reflect(TypeInfo<MainMenuHandler>& t) {
    t.Base<Behaviour>()
        .Field("vehicles", &MainMenuHandler::vehicles)
        .Field("showroomIndex", &MainMenuHandler::showroomIndex)
        .Field("coinsText", &MainMenuHandler::coinsText)
        .Field("notEnoughCoins", &MainMenuHandler::notEnoughCoins)
        .Field("notEnoughCoinsText", &MainMenuHandler::notEnoughCoinsText)
        .Field("soundImage", &MainMenuHandler::soundImage)
        .Field("soundOnSprite", &MainMenuHandler::soundOnSprite)
        .Field("soundOffSprite", &MainMenuHandler::soundOffSprite)
        .Field("showroomPoint", &MainMenuHandler::showroomPoint)
        .Field("selectButton", &MainMenuHandler::selectButton)
        .Field("buyButton", &MainMenuHandler::buyButton)
        .Field("priceText", &MainMenuHandler::priceText)
        .Field("nameText", &MainMenuHandler::nameText)
        .Operation("SpawnShowroomCar", &MainMenuHandler::SpawnShowroomCar)
        .Operation("plaerCoins", &MainMenuHandler::plaerCoins)
        .Operation("plaerCoinsFree", &MainMenuHandler::plaerCoinsFree)
        .Operation("CoinsFreeSocials", &MainMenuHandler::CoinsFreeSocials)
        .Operation("CoinsFreeads", &MainMenuHandler::CoinsFreeads)
        .Operation("BuyVehicle", &MainMenuHandler::BuyVehicle)
        .Operation("SelectVehicle", &MainMenuHandler::SelectVehicle)
        .Operation("SelectScene", &MainMenuHandler::SelectScene)
        .Operation("StartGame", &MainMenuHandler::StartGame)
        .Operation("Sound", &MainMenuHandler::Sound);
}

}  // namespace rq
