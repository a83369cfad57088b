#include "gameplay/PlayerHandlerGameplay.h"

#include <algorithm>
#include <string_view>

#include "gameplay/MenuHandlerGameplay.h"
#include "gameplay/RefuelButtons.h"
#include "platform/ads/RewardedAds.h"
#include "platform/engine/World.h"
#include "platform/template/GameplayHandler.h"

namespace rq {

void PlayerHandlerGameplay::DriveStep(float dt) {
    GameplayHandler* g = gameplay();
    if (g && g->driveMode() != DriveMode::Arena) EnergyConsumption();
    // Running dry ends the drive: the coins were settled above, nothing more is counted.
    if (!DriveRunning()) return;
    PlayerHandler::DriveStep(dt);
}

void PlayerHandlerGameplay::EnergyConsumption() {
    float rate = std::clamp(speed / kFullRateSpeed, 0.f, 1.f);
    totalEnergy -= world().time().deltaTime * energyConsumption * rate;
    if (totalEnergy < 0.f) {
        CollectOverSpeedCoins();
        world().SendMessage(object(), "DisableController", {}, false);
        world().SendMessage(object(), "DisableEngine", {}, false);
        if (GameplayHandler* g = gameplay()) g->OutOfBattery();
    }
    totalEnergy = std::clamp(totalEnergy, 0.f, kEnergyCeiling);
    if (totalEnergy < kLowEnergy) {
        CollectOverSpeedCoins();
        SetRefuelButtons(world(), true);
    }
    if (totalEnergy > kLowEnergy) {
        CollectOverSpeedCoins();
        if (MenuHandlerGameplay* menu = MenuHandlerGameplay::Instance(world())) menu->zapravkakunOff();
        SetRefuelButtons(world(), false);
    }
}

void PlayerHandlerGameplay::OnPickup(Object& entered) {
    static constexpr std::pair<std::string_view, Row> kRows[] = {
        {"bak", &PlayerHandlerGameplay::bak},
        {"bakFull", &PlayerHandlerGameplay::bakFull},
    };
    for (const auto& [tag, row] : kRows) {
        if (entered.CompareTag(tag)) {
            (this->*row)(entered);
            return;
        }
    }
}

void PlayerHandlerGameplay::bak(Object& pickup) {
    totalEnergy += 30.f;
    pickup.SetActive(false);
    PlayEnergySound(1.f);
}

void PlayerHandlerGameplay::bakFull(Object& pickup) {
    RewardedAds& ads = Ads(world());
    if (ads.IsReady()) ads.Show();
    totalCoins -= 150;
    ShowFloatingPoints(-150);
    totalEnergy += 150.f;
    pickup.SetActive(false);
    PlayEnergySound(1.f);
}

void PlayerHandlerGameplay::Reflect(TypeInfo<PlayerHandlerGameplay>& t) {
    t.Base<PlayerHandler>()
        .Operation("EnergyConsumption", &PlayerHandlerGameplay::EnergyConsumption)
        .Operation("Uads", &PlayerHandlerGameplay::Uads);
}

}  // namespace rq
