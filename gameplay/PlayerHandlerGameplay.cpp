/*
 * Adds fuel and pickups to the template's player handler. Outside arena mode each drive step burns
 * energy according to speed, switches the refuel buttons around a low mark and ends the drive when
 * the tank runs dry. Entering a trigger matches the object's tag against a table and runs its row,
 * which may pay coins, add energy, move a mission on through the menu handler or end the game.
 * Rows add energy without a limit; the next consumption step clamps it.
 */
#include "gameplay/PlayerHandlerGameplay.h"

#include <algorithm>
#include <string_view>

#include "core/T_Money.h"
#include "gameplay/MenuHandlerGameplay.h"
#include "gameplay/RefuelButtons.h"
#include "gameplay/missions/MissionTags.h"
#include "gameplay/missions/PickupVisibility.h"
#include "platform/ads/RewardedAds.h"
#include "platform/engine/Saturating.h"
#include "platform/engine/WorldMessages.h"
#include "platform/engine/WorldTime.h"
#include "platform/physics/components/Colliders.h"
#include "platform/template/GameplayHandler.h"

namespace rq {

void PlayerHandlerGameplay::DriveStep(float dt) {
    GameplayHandler* g = gameplay();
    // Without a gameplay handler no energy is burnt, the same as in arena mode.
    if (g && g->driveMode() != DriveMode::Arena) EnergyConsumption();
    // Running dry ends the drive: the coins were settled above, nothing more is counted.
    if (!DriveRunning()) return;
    PlayerHandler::DriveStep(dt);
}

void PlayerHandlerGameplay::EnergyConsumption() {
    // Standing still burns nothing, and from kFullRateSpeed upwards the rate is full. At half that
    // speed an energyConsumption of 2 takes 1 unit a second.
    float rate = std::clamp(speed / kFullRateSpeed, 0.f, 1.f);
    totalEnergy -= TimeOf(world()).deltaTime * energyConsumption * rate;
    // Tested before the clamp below, which would lift a negative value to 0 and hide that the tank
    // ran dry. Exactly 0 does not end the drive yet.
    if (totalEnergy < 0.f) {
        CollectOverSpeedCoins();
        SendMessage(world(), object(), "DisableController", {}, false);
        SendMessage(world(), object(), "DisableEngine", {}, false);
        if (GameplayHandler* g = gameplay()) g->OutOfBattery();
    }
    // Also trims what pickups and the refuel advert added since the last step.
    totalEnergy = std::clamp(totalEnergy, 0.f, kEnergyCeiling);
    if (totalEnergy < kLowEnergy) {
        CollectOverSpeedCoins();
        SetRefuelButtons(world(), true);
    }
    // Energy exactly at the mark enters neither branch, so the refuel buttons stay as they were.
    if (totalEnergy > kLowEnergy) {
        CollectOverSpeedCoins();
        if (MenuHandlerGameplay* menu = MenuHandlerGameplay::Instance(world())) menu->zapravkakunOff();
        SetRefuelButtons(world(), false);
    }
}

void PlayerHandlerGameplay::OnTriggerEnter(Collider& other) {
    GameplayHandler* g = gameplay();
    // While a gameplay handler reports that the game has not started, pickups are ignored and stay
    // in the scene; with no handler they count at once.
    if (g && !g->gameStarted()) return;
    OnPickup(other.object());
}

void PlayerHandlerGameplay::OnPickup(Object& entered) {
    // In this order; an object has one tag, so one row acts.
    static constexpr std::pair<std::string_view, Row> kRows[] = {
        {tags::kTwentyFiveCoins, &PlayerHandlerGameplay::TwentyFiveCoins},
        {tags::kCoinBonus, &PlayerHandlerGameplay::CoinBonus},
        {tags::kFiftyCoins, &PlayerHandlerGameplay::FiftyCoins},
        {tags::kFiftyCoinsOlen, &PlayerHandlerGameplay::FiftyCoinsOlen},
        {tags::kOlen1, &PlayerHandlerGameplay::Olen1},
        {tags::kBoltCoin, &PlayerHandlerGameplay::BoltCoin},
        {tags::kHundredCoins, &PlayerHandlerGameplay::HundredCoins},
        {tags::kFiveHundredCoins, &PlayerHandlerGameplay::FiveHundredCoins},
        {tags::kRacing, &PlayerHandlerGameplay::racing},
        {tags::kBattery, &PlayerHandlerGameplay::Battery},
        {tags::kBattery1, &PlayerHandlerGameplay::Battery1},
        {tags::kRacingFinish, &PlayerHandlerGameplay::RacingFinish},
        {tags::kBak, &PlayerHandlerGameplay::bak},
        {tags::kBakFull, &PlayerHandlerGameplay::bakFull},
        {tags::kDeadZone, &PlayerHandlerGameplay::DeadZone},
        {tags::kMagicBox, &PlayerHandlerGameplay::MagicBox},
    };
    // Objects whose tag is not in the table are ignored. A new pickup needs a tag and a method
    // with the row signature.
    for (const auto& [tag, row] : kRows)
        if (entered.CompareTag(tag)) (this->*row)(entered);
}

// ---- helpers of the rows

void PlayerHandlerGameplay::Pay(int coins) {
    // The sum stops at the limit instead of overflowing. The amount may be negative: bakFull
    // charges 150 this way, so 1000 becomes 850.
    totalCoins = SaturatingAdd(totalCoins, coins);
    ShowFloatingPoints(coins);
}

void PlayerHandlerGameplay::Advert() { ShowAdvertIfReady(world()); }

void PlayerHandlerGameplay::Mission(void (MenuHandlerGameplay::*step)()) {
    // Without a menu handler the mission step is dropped and the rest of the row still runs.
    if (MenuHandlerGameplay* menu = MenuHandlerGameplay::Instance(world())) (menu->*step)();
}

void PlayerHandlerGameplay::BringBackPickups() {
    // Called by the three rows that finish a mission; the bolts come back through the menu
    // handler's finish steps instead.
    SetPickupsShown(world(), tags::kHundredCoins, true);
    SetPickupsShown(world(), tags::kBak, true);
}

void PlayerHandlerGameplay::StopCar() { SendMessage(world(), object(), "DisableController", {}, false); }

// ---- the rows

void PlayerHandlerGameplay::TwentyFiveCoins(Object& pickup) {
    // No coins are paid here: this row opens the bottle mission, as FiftyCoins opens the next one.
    Mission(&MenuHandlerGameplay::olenTrue2);
    Mission(&MenuHandlerGameplay::racingTrue2);
    Mission(&MenuHandlerGameplay::findTheBottle);
    Advert();
    pickup.SetActive(false);
    PlayCoinSound(kCoinVolume);
}

void PlayerHandlerGameplay::CoinBonus(Object& pickup) {
    totalCoins = SaturatingAdd(totalCoins, 45);
    totalEnergy += 4.f;
    ShowFloatingPoints(45);
    pickup.SetActive(false);
    PlayCoinSound(kCoinVolume);
}

void PlayerHandlerGameplay::FiftyCoins(Object& pickup) {
    Advert();
    Mission(&MenuHandlerGameplay::bakTrue2);
    Mission(&MenuHandlerGameplay::racingTrue2);
    Mission(&MenuHandlerGameplay::findTheOlen);
    pickup.SetActive(false);
    PlayCoinSound(kCoinVolume);
}

void PlayerHandlerGameplay::FiftyCoinsOlen(Object&) {
    Pay(3200);
    Mission(&MenuHandlerGameplay::finishTheOlen);
    Advert();
    PlayCoinSound(kCoinVolume);
    BringBackPickups();
}

void PlayerHandlerGameplay::Olen1(Object&) {
    // The 1 is only displayed; totalCoins does not change.
    ShowFloatingPoints(1);
    Mission(&MenuHandlerGameplay::findTheOlen1);
    Advert();
    PlayCoinSound(kCoinVolume);
}

void PlayerHandlerGameplay::BoltCoin(Object& pickup) {
    // Bolts go to the wallet, not to totalCoins. Pulcha decides the amount, and the 2 below is
    // only the number shown.
    if (T_Money* wallet = T_Money::Instance(world())) wallet->Pulcha();
    ShowFloatingPoints(2);
    pickup.SetActive(false);
    PlayCoinSound(kCoinVolume);
}

void PlayerHandlerGameplay::HundredCoins(Object& pickup) {
    Pay(100);
    pickup.SetActive(false);
    PlayCoinSound(kCoinVolume);
}

void PlayerHandlerGameplay::FiveHundredCoins(Object& pickup) {
    Pay(500);
    pickup.SetActive(false);
    PlayCoinSound(kCoinVolume);
}

void PlayerHandlerGameplay::racing(Object&) {
    // The entered object stays active, so the start point can be touched again until the race is
    // accepted.
    Advert();
    Mission(&MenuHandlerGameplay::olenTrue2);
    Mission(&MenuHandlerGameplay::bakTrue2);
    Mission(&MenuHandlerGameplay::findTheRacing);
    PlayCoinSound(kCoinVolume);
}

void PlayerHandlerGameplay::Battery(Object& pickup) {
    Advert();
    // The reward goes to the wallet here too; 35 is only the number shown.
    if (T_Money* wallet = T_Money::Instance(world())) wallet->Pulcha1();
    ShowFloatingPoints(35);
    Mission(&MenuHandlerGameplay::finishTheBottle);
    totalEnergy += 10.f;  // may pass the ceiling until the next consumption step
    pickup.SetActive(false);
    PlayEnergySound(kEnergyVolume);
    BringBackPickups();
}

void PlayerHandlerGameplay::Battery1(Object& pickup) {
    ShowFloatingPoints(1);
    Mission(&MenuHandlerGameplay::findTheBottle1);
    totalEnergy += 5.f;
    pickup.SetActive(false);
    PlayCoinSound(kCoinVolume);
}

void PlayerHandlerGameplay::RacingFinish(Object& pickup) {
    Pay(4250);
    // This step must run whatever the payment was, as it shows the finish panel and freezes the
    // game.
    Mission(&MenuHandlerGameplay::finishTheRacing);
    Advert();
    totalEnergy += 100.f;
    pickup.SetActive(false);
    PlayEnergySound(kEnergyVolume);
    SetImagesEnabled(world(), tags::kRacingRadar, false);
    BringBackPickups();
}

void PlayerHandlerGameplay::bak(Object& pickup) {
    totalEnergy += 30.f;
    pickup.SetActive(false);
    PlayEnergySound(kEnergyVolume);
}

void PlayerHandlerGameplay::bakFull(Object& pickup) {
    Advert();
    // Sells 150 energy for 150 coins; the floating number shown is -150.
    Pay(-150);
    totalEnergy += 150.f;
    pickup.SetActive(false);
    PlayEnergySound(kEnergyVolume);
}

void PlayerHandlerGameplay::DeadZone(Object&) {
    // The controls go off before the game ends, so the car takes no more input from there.
    StopCar();
    if (GameplayHandler* g = gameplay()) g->GameOver();
}

void PlayerHandlerGameplay::MagicBox(Object& pickup) {
    // Paid before YouWin, so the total already holds the 5000 when the win is handled.
    Pay(5000);
    pickup.SetActive(false);
    PlayCoinSound(kCoinVolume);
    StopCar();
    if (GameplayHandler* g = gameplay()) g->YouWin();
}

void PlayerHandlerGameplay::Reflect(TypeInfo<PlayerHandlerGameplay>& t) {
    // The tag rows are not listed, so they are reached through the table in OnPickup and not by
    // name.
    t.Base<PlayerHandler>()
        .Operation("EnergyConsumption", &PlayerHandlerGameplay::EnergyConsumption)
        .Operation("Uads", &PlayerHandlerGameplay::Uads);
}

}  // namespace rq
