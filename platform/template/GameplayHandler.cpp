/*
 * Runs one drive from spawn to end screen. Start resets the clock and sound, finds or spawns the
 * car, makes sure it has a PlayerHandler and announces it; EndDrive records the reason and starts
 * the FinishDrive routine, which waits, raises player-died, fills the panel and freezes the game.
 * The state lives in started_ and end_, and gameStarted() is true just between the two, which is
 * what PlayerHandler checks before it counts anything. ResumeDrive clears end_ again after a lost
 * drive.
 */
#include "platform/template/GameplayHandler.h"

#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/InstanceAccessor.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/WorldTime.h"
#include "platform/engine/WorldTypes.h"
#include "platform/engine/components/Graphics.h"
#include "platform/localisation/Localisation.h"
#include "platform/template/PlayerHandler.h"
#include "platform/template/TemplateEvents.h"
#include "platform/template/TemplateKeys.h"
#include "platform/template/TemplateProperties.h"

namespace rq {

// None, or a value outside the enum, gives an empty string instead of a null pointer, so the
// result can go straight into a std::string.
const char* DriveEndText(DriveEnd reason) {
    switch (reason) {
        case DriveEnd::OutOfBattery:
            return "Out Of Battery";
        case DriveEnd::GameOver:
            return "Game Over";
        case DriveEnd::YouWin:
            return "You Win";
        case DriveEnd::None:
            break;
    }
    return "";
}

const char* DriveEndKey(DriveEnd reason) {
    switch (reason) {
        case DriveEnd::OutOfBattery:
            return "drive.outofbattery";
        case DriveEnd::GameOver:
            return "drive.gameover";
        case DriveEnd::YouWin:
            return "drive.youwin";
        case DriveEnd::None:
            break;
    }
    return "";
}

GameplayHandler* GameplayHandler::Instance(World& world) { return InstanceAccessor<GameplayHandler>::Get(world); }

PlayerHandler* GameplayHandler::player() const { return player_.get(); }

// A car already tagged Player in the scene wins over the saved selection, so a scene can bring its
// own car. Returns null when there is nothing to spawn or the prefab fails.
Object* GameplayHandler::SpawnPlayerCar() {
    if (Object* existing = FindWithTag(world(), "Player")) return existing;
    if (playerCars.empty()) {
        LogOf(world()).Warning("gameplay handler: no player car to spawn and none tagged Player in the scene");
        return nullptr;
    }
    int selected = PrefsOf(world()).GetInt(keys::kSelectedVehicle, 0);
    // A saved index may not fit this scene's list: with 3 cars, a saved 5 or -1 falls back to car
    // 0.
    if (selected < 0 || selected >= static_cast<int>(playerCars.size())) selected = 0;
    Transform* at = spawn();
    Object* car = InstantiatePrefab(world(), playerCars[static_cast<size_t>(selected)], at->position(), at->rotation());
    if (!car) LogOf(world()).Error("gameplay handler: could not spawn the player car '" + playerCars[selected] + "'");
    return car;
}

// Each early return below leaves started_ false, so without a usable player handler the drive does
// not count as running.
void GameplayHandler::Start() {
    // A new drive runs as on a fresh start, clock and sound going, even when the last one ended
    // frozen (its end-of-drive panel stops the clock and pauses the audio, and a restart keeps both),
    // and at the template's normal pace from its first frame, as after a pause.
    TimeOf(world()).timeScale = TemplateProperties::Get(world()).timeScale;
    AudioListener::SetPause(world(), false);
    Object* car = SpawnPlayerCar();
    if (!car) return;
    PlayerHandler* handler = car->GetComponent<PlayerHandler>();
    if (!handler) {
        const TypeDesc* type = TypesOf(world()).Find(playerHandlerType);
        // The type is checked before it is added, so a wrong name in the scene data is logged and
        // leaves the car unchanged.
        if (!type || !type->IsA(&TypesOf(world()).Of<PlayerHandler>())) {
            LogOf(world()).Error("gameplay handler: '" + playerHandlerType + "' is not a player handler type");
            return;
        }
        handler = dynamic_cast<PlayerHandler*>(car->AddComponent(*type));
    }
    if (!handler) return;
    if (!handler->coinClip) handler->coinClip = coinClip;
    if (!handler->energyClip) handler->energyClip = energyClip;
    // Zero counts as a set value and gives an empty tank.
    if (startingEnergy >= 0.f) handler->totalEnergy = startingEnergy;
    // player_ and started_ are set before the event is raised, so listeners that ask this handler
    // for its player or state get the new drive.
    player_ = Ref<PlayerHandler>(handler);
    started_ = true;
    TemplateNotifications(world()).playerSpawned.Raise(handler);
}

void GameplayHandler::EndDrive(DriveEnd reason) {
    // The first reason stands: a GameOver that comes after YouWin, even during the delay, is
    // dropped and does not start a second FinishDrive.
    if (reason == DriveEnd::None || end_ != DriveEnd::None) return;
    // Set before the delayed routine starts, so gameStarted() is false at once and coin counting
    // and pickups stop while the car may still be moving.
    end_ = reason;
    LogOf(world()).Info(std::string("drive over: ") + DriveEndText(reason));
    StartRoutine(FinishDrive());
}

void GameplayHandler::ResumeDrive() {
    if (end_ == DriveEnd::None || end_ == DriveEnd::YouWin) return;
    // Player-died may still be on its way: it must not follow a drive that goes on.
    StopAllRoutines();
    // Logged before end_ is cleared, because the text comes from it.
    LogOf(world()).Info(std::string("drive goes on after: ") + DriveEndText(end_));
    end_ = DriveEnd::None;
    if (Object* panel = endOfDrivePanel.get()) panel->SetActive(false);
    TimeOf(world()).timeScale = TemplateProperties::Get(world()).timeScale;
    AudioListener::SetPause(world(), false);
}

// The wait runs on game time, so the clock may stop only at the end of this routine; with
// timeScale at 0 earlier, the delay would not run out.
Routine GameplayHandler::FinishDrive() {
    co_await Wait::Seconds(playerDiedDelay);
    TemplateNotifications(world()).playerDied.Raise();
    if (Object* panel = endOfDrivePanel.get()) panel->SetActive(true);
    // The English text is the fallback for a missing key: GameOver asks for "drive.gameover" and
    // otherwise shows "Game Over".
    if (Text* t = endOfDriveReasonText.get()) t->text = Localise(world()).TextOr(DriveEndKey(end_), DriveEndText(end_));
    // Shows 0 when the player handler is gone by now.
    if (Text* t = endOfDriveCoinsText.get()) t->text = std::to_string(player_ ? player_->totalCoins : 0);
    TimeOf(world()).timeScale = 0.f;
    AudioListener::SetPause(world(), true);
}

// The three end operations are registered instead of EndDrive, so each callable name carries its
// own reason and needs no argument.
void GameplayHandler::Reflect(TypeInfo<GameplayHandler>& t) {
    t.Base<Behaviour>()
        .Field("mode", &GameplayHandler::mode)
        .Field("spawnPoint", &GameplayHandler::spawnPoint)
        .Field("playerCars", &GameplayHandler::playerCars)
        .Field("playerHandlerType", &GameplayHandler::playerHandlerType)
        .Field("startingEnergy", &GameplayHandler::startingEnergy)
        .Field("coinClip", &GameplayHandler::coinClip)
        .Field("energyClip", &GameplayHandler::energyClip)
        .Field("playerDiedDelay", &GameplayHandler::playerDiedDelay)
        .Field("endOfDrivePanel", &GameplayHandler::endOfDrivePanel)
        .Field("endOfDriveReasonText", &GameplayHandler::endOfDriveReasonText)
        .Field("endOfDriveCoinsText", &GameplayHandler::endOfDriveCoinsText)
        .Operation("OutOfBattery", &GameplayHandler::OutOfBattery)
        .Operation("GameOver", &GameplayHandler::GameOver)
        .Operation("YouWin", &GameplayHandler::YouWin);
}

}  // namespace rq
