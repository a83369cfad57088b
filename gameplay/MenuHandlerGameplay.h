#pragma once
// The controller of the in-game screen of a driving scene: it follows the template's player
// spawned and player died notifications, refreshes the HUD every 0.04 s of game time, and
// carries what the screen's buttons call: options and pause, sound, steering, the transmission
// indicator, settings panels, the car reset with its cooldown, restart, main menu, adverts and
// the refuel operations. The mission panels live here too.

#include <memory>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Object.h"

namespace rq {

class PlayerHandler;
class VehicleController;
class Slider;
class Text;
class Image;
class Toggle;
class Animator;

class MenuHandlerGameplay : public Behaviour {
public:
    Ref<PlayerHandler> playerHandler;
    Ref<VehicleController> playerCar;
    Ref<Object> neterrorr;
    float myCoolTimer = 3.f;
    Ref<Slider> totalEnergyBar;
    Ref<Text> totalPointsLabel;
    Ref<Slider> nosBar;
    Ref<Text> enemiesLeftLabel;
    Ref<Animator> overSpeedBarAnimator;  // driven through "BarEnabled"
    Ref<Text> overSpeedBarText;
    Ref<Object> gameplayCanvas;
    Ref<Object> gameoverCanvas;
    Ref<Object> optionsMenu;
    Ref<Image> soundSprite;
    std::shared_ptr<Sprite> soundsONSprite;
    std::shared_ptr<Sprite> soundsOFFSprite;
    bool optionsMenuOn = false;
    bool soundsOn = true;
    Ref<Object> resetfalse;
    Ref<Object> Raddar;
    Ref<Object> bak;
    Ref<Object> olen;
    Ref<Object> racing;
    Ref<Object> MissionText;
    Ref<Object> FindTheBottle;
    Ref<Object> BottleText;
    Ref<Object> BottleTrue;
    Ref<Object> BottleTrue1;
    Ref<Object> FinishTheBottle;
    Ref<Object> textYak;
    Ref<Object> textDu;
    Ref<Object> FindTheOlen;
    Ref<Object> OlenText;
    Ref<Object> OlenTrue;
    Ref<Object> OlenTrue1;
    Ref<Object> FinishTheOlen;
    Ref<Object> textOlenYak;
    Ref<Object> textOlenDu;
    Ref<Object> FindTheRacing;
    Ref<Object> RacingText;
    Ref<Object> RacingTrue;
    Ref<Object> FinishTheRacing;
    Ref<Object> RacingWay;
    Ref<Object> Arro;
    Ref<Object> transmissionimage;
    Ref<Object> tiltInfo;
    Ref<Object> zaprOff;

    static MenuHandlerGameplay* Instance(World& world);

    void OptionsMenu();
    void EnableMenu(Ref<Object> shown);
    void EnableSound();
    void steering();
    void TransmissionImg(Ref<Toggle> toggle);
    void conf(Ref<Object> panel);
    void conf1();
    void ResetCar();
    void ResetCarTrue();
    void RestartScene();
    void MainMenu();
    void OrrinAdsShow();
    void Starr();

    // Refuelling.
    void EnergeFull();
    void zapravkakun();
    void zapravkakunOff();

    // Missions: start panels, accepting, the first target, the finish panels.
    void findTheBottle();
    void findTheBottleT();
    void findTheBottle1();
    void finishTheBottle();
    void findTheOlen();
    void findTheOlenT();
    void findTheOlen1();
    void finishTheOlen();
    void findTheRacing();
    void findTheRacingT();
    void endRacing();
    void finishTheRacing();
    // Closing a panel: EnableMission resumes the game, EnableFalse only hides the panel.
    void EnableMission(Ref<Object> panel);
    void EnableFalse(Ref<Object> panel);
    void missText();
    void bakTrue2();
    void olenTrue2();
    void racingTrue2();
    void racingTrue3();
    void trueradar(Ref<Object> shown);
    void falseradar(Ref<Object> hidden);

    // One HUD refresh (the routine calls it every 0.04 s).
    void Refresh();

    static void Reflect(TypeInfo<MenuHandlerGameplay>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    Routine RefreshHud();
    // A panel that stops the game until the player answers it.
    void Freeze();
    void OnPlayerSpawned(PlayerHandler* handler);
    void OnPlayerDied();

    Notification<PlayerHandler*>::Token spawnedToken_ = 0;
    Notification<>::Token diedToken_ = 0;
};

}  // namespace rq
