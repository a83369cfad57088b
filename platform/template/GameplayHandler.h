#pragma once
// The vehicle template's gameplay handler: one per driving scene. It spawns the selected player
// car at the spawn point when the scene starts, knows whether the drive is running, and ends it:
// the reason is declared at once, player-died follows 2 seconds later, then the template's own
// end-of-drive panel shows the reason and the coins and the game freezes.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace rq {

class PlayerHandler;
class Text;

enum class DriveMode { FreeRoam = 0, Highway = 1, Arena = 2 };
enum class DriveEnd { None, OutOfBattery, GameOver, YouWin };

// "Out Of Battery", "Game Over", "You Win": the English texts, also what the logs say.
const char* DriveEndText(DriveEnd reason);
// The localisation key of the reason shown on the end-of-drive panel ("drive.gameover", ...).
const char* DriveEndKey(DriveEnd reason);

class GameplayHandler : public Behaviour {
public:
    int mode = static_cast<int>(DriveMode::FreeRoam);  // 0 free roam, 1 highway, 2 arena
    Ref<Transform> spawnPoint;
    // Prefabs of the player cars by car list index; the saved selection picks one.
    std::vector<std::string> playerCars;
    // The player handler type added to a spawned car that has none (the game's extended one).
    std::string playerHandlerType = "PlayerHandler";
    // The tank the spawned car starts the drive with (a level with a short tank); negative keeps
    // its handler's own.
    float startingEnergy = -1.f;
    // The template's coin and energy sounds, given to a spawned car's handler that has none.
    std::shared_ptr<AudioClip> coinClip;
    std::shared_ptr<AudioClip> energyClip;
    float playerDiedDelay = 2.f;  // seconds of game time between the end and player-died
    Ref<Object> endOfDrivePanel;
    Ref<Text> endOfDriveReasonText;
    Ref<Text> endOfDriveCoinsText;

    DriveMode driveMode() const { return static_cast<DriveMode>(mode); }
    bool gameStarted() const { return started_ && end_ == DriveEnd::None; }
    bool gameOver() const { return end_ != DriveEnd::None; }
    DriveEnd endReason() const { return end_; }
    PlayerHandler* player() const;
    Transform* spawn() { return spawnPoint ? spawnPoint.get() : &transform(); }

    // Declares the drive over; later calls change nothing.
    void EndDrive(DriveEnd reason);
    void OutOfBattery() { EndDrive(DriveEnd::OutOfBattery); }
    void GameOver() { EndDrive(DriveEnd::GameOver); }
    void YouWin() { EndDrive(DriveEnd::YouWin); }
    // Takes a lost end back (a game may let a failed drive go on): the drive runs again, the
    // end-of-drive panel goes and the clock and the sound go on. A won drive stays won.
    void ResumeDrive();

    static GameplayHandler* Instance(World& world);
    static void Reflect(TypeInfo<GameplayHandler>& t);

protected:
    void Start() override;

private:
    Object* SpawnPlayerCar();
    Routine FinishDrive();

    bool started_ = false;
    DriveEnd end_ = DriveEnd::None;
    Ref<PlayerHandler> player_;
};

}  // namespace rq
