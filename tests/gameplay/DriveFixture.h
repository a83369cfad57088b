/*
 * Builds a small but complete world in one constructor call and hands tests raw pointers into it.
 * Objects are created and cross-referenced while activation is suspended, an optional callback
 * then adds presets, and only after that does activation resume and a single frame run, so a test
 * begins with frame one already behind it. The scene owns the world and the world owns the
 * objects, so a pointer is usable only while its object lives. The helpers at the end read a
 * refuel button as fully on or fully off, or set the pace for timing tests.
 */
#pragma once
// A driving scene built in code: the template's gameplay handler, a player car with the game's
// player handler, and the in-game screen wired to MenuHandlerGameplay. Speeds and triggers are
// set directly; physics is not the point here.

#include <memory>

#include "gameplay/GameplayComponents.h"
#include "gameplay/MenuHandlerGameplay.h"
#include "gameplay/PlayerHandlerGameplay.h"
#include "platform/ads/RewardedAds.h"
#include "platform/engine/World.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Selectables.h"
#include "platform/physics/components/Colliders.h"
#include "platform/template/ArenaHandler.h"
#include "platform/template/GameplayHandler.h"
#include "platform/template/TemplateComponents.h"
#include "platform/template/TemplateProperties.h"
#include "platform/vehicle/components/VehicleController.h"

namespace rq::test {

struct DriveOptions {
    DriveMode mode = DriveMode::FreeRoam;
    // With a controller the car's speed is measured each frame, so a speed injected by a test does
    // not survive a frame; without one it stays as set.
    bool vehicleController = false;
    bool arena = false;
    int refuelButtons = 2;
    bool playerCar = true;  // false: nothing to spawn, the HUD has no player
};

struct DriveScene {
    std::unique_ptr<World> world = std::make_unique<World>();
    GameplayHandler* gameplay = nullptr;
    PlayerHandlerGameplay* player = nullptr;
    MenuHandlerGameplay* menu = nullptr;
    // Stays null unless DriveOptions::arena is set, so check it before use.
    ArenaHandler* arena = nullptr;
    Object* car = nullptr;
    Object* spawn = nullptr;
    Object* gameplayCanvas = nullptr;
    Object* gameoverCanvas = nullptr;
    Object* optionsMenu = nullptr;
    Object* resetfalse = nullptr;
    Object* zaprOff = nullptr;
    Object* neterrorr = nullptr;
    Object* endPanel = nullptr;
    Text* endReason = nullptr;
    Slider* energyBar = nullptr;
    Slider* nosBar = nullptr;
    Text* coinsLabel = nullptr;
    Text* enemiesLabel = nullptr;
    Image* soundImage = nullptr;
    // The two sprites are empty and differ only in identity; tests compare the pointers to see
    // which one the button shows.
    std::shared_ptr<Sprite> soundOn = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> soundOff = std::make_shared<Sprite>();
    std::vector<Object*> refuelButtons;

    // Passing nullptr makes F std::nullptr_t, the type Build tests for to leave the callback out.
    explicit DriveScene(DriveOptions o = {}) { Build(o, nullptr); }
    // `beforeStart` runs on the built scene before its first frame (preset keys, extra objects).
    template <class F>
    DriveScene(DriveOptions o, F beforeStart) {
        Build(o, beforeStart);
    }

    World& w() { return *world; }
    RewardedAds& ads() { return Ads(*world); }

    // An object of the map with a trigger collider under `tag`, as the car would enter it.
    Object& Pickup(const std::string& tag) {
        Object& o = world->CreateObject(tag);
        o.SetTag(tag);
        o.AddComponent<BoxCollider>()->isTrigger = true;
        return o;
    }
    // Calls the handler directly, without a physics step, so the effect can be checked before any
    // frame has run. The pickup must carry a collider, as those from Pickup do.
    void Enter(Object& pickup) { player->OnTriggerEnter(*pickup.GetComponent<Collider>()); }

private:
    template <class F>
    void Build(const DriveOptions& o, F beforeStart) {
        World& w = *world;
        RegisterTemplateComponents(w.types());
        RegisterGameplayComponents(w.types());
        // Handlers must find their references set and the callback's presets in place when they
        // start. A mute stored by the callback, for instance, is applied at start.
        w.SuspendActivation();
        spawn = &w.CreateObject("Spawn");
        spawn->transform().SetPosition(Vector3(10.f, 0.5f, 20.f));
        spawn->transform().SetEulerAngles(Vector3(0.f, 45.f, 0.f));

        car = &w.CreateObject("PlayerCar");
        // Only the tag depends on the option. The handler below is added either way, so `player`
        // is valid even when the menu finds no player.
        if (o.playerCar) car->SetTag("Player");
        car->transform().SetPosition(spawn->transform().position());
        if (o.vehicleController) {
            car->AddComponent<BoxCollider>()->size = Vector3(1.9f, 0.8f, 4.6f);
            car->AddComponent<VehicleController>();
        }
        player = car->AddComponent<PlayerHandlerGameplay>();

        gameplay = w.CreateObject("Gameplay").AddComponent<GameplayHandler>();
        gameplay->mode = static_cast<int>(o.mode);
        gameplay->spawnPoint = Ref<Transform>(&spawn->transform());
        endPanel = &w.CreateObject("EndOfDrive");
        endPanel->SetActive(false);
        endReason = w.CreateObject("Reason", &endPanel->transform()).AddComponent<Text>();
        gameplay->endOfDrivePanel = Ref<Object>(endPanel);
        gameplay->endOfDriveReasonText = Ref<Text>(endReason);

        if (o.arena) arena = w.CreateObject("Arena").AddComponent<ArenaHandler>();

        gameplayCanvas = &w.CreateObject("GameplayCanvas");
        Transform* hud = &gameplayCanvas->transform();
        gameoverCanvas = &w.CreateObject("GameoverCanvas");
        gameoverCanvas->SetActive(false);
        optionsMenu = &w.CreateObject("OptionsMenu");
        optionsMenu->SetActive(false);
        resetfalse = &w.CreateObject("ResetButton", hud);
        resetfalse->SetActive(false);
        zaprOff = &w.CreateObject("zaprOff", hud);
        zaprOff->SetActive(false);
        neterrorr = &w.CreateObject("neterrorr");
        neterrorr->SetActive(false);
        energyBar = w.CreateObject("EnergyBar", hud).AddComponent<Slider>();
        // The HUD writes energy / 100, so the 170 left after the first frame becomes 1.7 and has
        // to fit under this maximum.
        energyBar->maxValue = 2.f;  // the scene's range lets energy above 100 show
        nosBar = w.CreateObject("NosBar", hud).AddComponent<Slider>();
        coinsLabel = w.CreateObject("Coins", hud).AddComponent<Text>();
        enemiesLabel = w.CreateObject("Enemies", hud).AddComponent<Text>();
        // A marker text: if it is still there later, the HUD has not written to the label.
        enemiesLabel->text = "from the scene";
        soundImage = w.CreateObject("SoundButton", hud).AddComponent<Image>();
        for (int i = 0; i < o.refuelButtons; ++i) {
            Object& b = w.CreateObject("Refuel" + std::to_string(i), hud);
            // The menu is given no reference to these buttons; the tag is what marks them as
            // refuel buttons.
            b.SetTag("zapravKun");
            b.AddComponent<Image>();
            b.AddComponent<Button>();
            w.CreateObject("Label", &b.transform()).AddComponent<Text>()->text = "Refuel";
            refuelButtons.push_back(&b);
        }

        menu = w.CreateObject("MenuHandler").AddComponent<MenuHandlerGameplay>();
        menu->gameplayCanvas = Ref<Object>(gameplayCanvas);
        menu->gameoverCanvas = Ref<Object>(gameoverCanvas);
        menu->optionsMenu = Ref<Object>(optionsMenu);
        menu->resetfalse = Ref<Object>(resetfalse);
        menu->zaprOff = Ref<Object>(zaprOff);
        menu->neterrorr = Ref<Object>(neterrorr);
        menu->totalEnergyBar = Ref<Slider>(energyBar);
        menu->nosBar = Ref<Slider>(nosBar);
        menu->totalPointsLabel = Ref<Text>(coinsLabel);
        menu->enemiesLeftLabel = Ref<Text>(enemiesLabel);
        menu->soundSprite = Ref<Image>(soundImage);
        menu->soundsONSprite = soundOn;
        menu->soundsOFFSprite = soundOff;
        // The check must be made at compile time, because a call on nullptr_t would not compile.
        // The callback runs after all members are filled in, so it may use any of them.
        if constexpr (!std::is_same_v<F, std::nullptr_t>) beforeStart(*this);
        w.ResumeActivation();
        w.Step();
    }
};

// The button's label goes with its image: a label without its button reads as a broken button.
inline bool LabelShown(const Object* refuelButton) {
    for (const Text* label : refuelButton->GetComponentsInChildren<Text>(true))
        if (!label->enabled()) return false;
    // A button without labels counts as shown, so Dead can never hold for it.
    return true;
}
inline bool Alive(const Object* refuelButton) {
    return refuelButton->GetComponent<Image>()->enabled() && refuelButton->GetComponent<Button>()->enabled() &&
           LabelShown(refuelButton);
}
// Not the opposite of Alive: a button with its image on and its label off is neither, so a
// half-switched button fails both checks.
inline bool Dead(const Object* refuelButton) {
    return !refuelButton->GetComponent<Image>()->enabled() && !refuelButton->GetComponent<Button>()->enabled() &&
           !LabelShown(refuelButton);
}

// A drive starts at the template's normal pace; timing tests make that real time, so frames count seconds.
inline void RealTimePace(DriveScene& s) {
    // Has to be passed as the callback, so that the record exists before the drive starts. Without
    // a record the normal scale is 1.2, and 60 frames would count as 1.2 s instead of 1 s.
    s.w().CreateObject("TemplateProperties").AddComponent<TemplateProperties>()->timeScale = 1.f;
}

}  // namespace rq::test
