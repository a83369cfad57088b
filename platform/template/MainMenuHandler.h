#pragma once
// The coin side of the vehicle template's main-menu handler: the coin balance "PlayerCoins"
// and its display, the menu's own sound button, the credit operations the game's rewards call,
// the car shop behind BuyVehicle and the scene chosen with a scene button.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace rq {

class Text;
class Image;

// A car of the showroom.
struct VehicleOffer {
    std::string name;
    int price = 0;
    std::string prefab;  // what a drive spawns for it

    static void Reflect(RecordInfo<VehicleOffer>& r) {
        r.Field("name", &VehicleOffer::name)
            .Field("price", &VehicleOffer::price)
            .Field("prefab", &VehicleOffer::prefab);
    }
};

class MainMenuHandler : public Behaviour {
public:
    std::vector<VehicleOffer> vehicles;  // the first car is owned from the start
    int showroomIndex = 0;               // the car on show
    Ref<Text> coinsText;
    Ref<Object> notEnoughCoins;  // message panel
    Ref<Text> notEnoughCoinsText;
    Ref<Image> soundImage;
    std::shared_ptr<Sprite> soundOnSprite;
    std::shared_ptr<Sprite> soundOffSprite;
    // The showroom: where the car on show stands (empty: another component places it) and the
    // buttons that select an owned car or buy the others.
    Ref<Transform> showroomPoint;
    Ref<Object> selectButton;
    Ref<Object> buyButton;
    Ref<Text> priceText;
    Ref<Text> nameText;  // the name of the car on show

    // Credits to "PlayerCoins" (read with default 0, added, written back).
    void plaerCoins();        // +135000
    void plaerCoinsFree();    // +5000
    void CoinsFreeSocials();  // +10000
    void CoinsFreeads();      // +5000
    static void AddPlayerCoins(World& world, int amount);

    // Buys the car on show when the coins cover its price; otherwise names the missing coins.
    void BuyVehicle();
    void SelectVehicle(int index);
    // Places the car on show in the showroom (replacing the one placed before) and shows its
    // select or buy button.
    void SpawnShowroomCar();
    Object* showroomCar() const { return showroomCar_.get(); }
    bool IsOwned(int index) const;
    // Keeps the name of a driving scene under "SceneIndex".
    void SelectScene(std::string sceneName);
    // Starts the game: loads the scene kept under "SceneIndex" (build-list names only).
    void StartGame();
    // The menu's own sound button: toggles "PlayerVolume".
    void Sound();
    void RefreshCoins();

    static MainMenuHandler* Find(World& world);
    static void Reflect(TypeInfo<MainMenuHandler>& t);

protected:
    void Start() override;

private:
    void ShowSound();
    void ShowShopButtons();
    Ref<Object> showroomCar_;
};

}  // namespace rq
