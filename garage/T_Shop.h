#pragma once
// The garage's shop: price lists, lock markers and price texts of every item type, the buy
// window, and the purchase of the item last offered (car, part index, item type).

#include <vector>

#include "garage/TuningFamilies.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/kit/KitParts.h"

namespace rq {

class AudioSource;
class Text;
class T_Money;

// One item type's lists, parallel by part index.
struct ShopLists {
    std::vector<int>* price = nullptr;
    std::vector<Ref<Object>>* locks = nullptr;
    std::vector<Ref<Text>>* texts = nullptr;
};

class T_Shop : public KitShop {
public:
    Ref<Object> shopWindow;
    int carID = 0;
    int itemID = 0;
    ItemType itemType = ItemType::Ring;
    Ref<AudioSource> boxSound;
    std::vector<int> ringPrice, mirrorPrice, spoilerPrice, BuferPeshPrice, BuferPushPrice, BuferBokPrice, FarPeshPrice,
        FarPushPrice, KapotPrice, KrishkaPrice, NakleyPrice;
    std::vector<Ref<Object>> ringLocks, mirrorLocks, spoilerLocks, BuferPeshLocks, BuferPushLocks, BuferBokLocks,
        FarPeshLocks, FarPushLocks, KapotLocks, KrishkaLocks, NakleyLocks;
    std::vector<Ref<Text>> ringPriceTexts, mirrorPriceTexts, spoilerPriceTexts, BuferPeshPriceTexts,
        BuferPushPriceTexts, BuferBokPriceTexts, FarPeshPriceTexts, FarPushPriceTexts, KapotPriceTexts,
        KrishkaPriceTexts, NakleyPriceTexts;
    Ref<T_Money> tMoney;

    ShopLists ListsOf(ItemType type);
    void ShowWindow(bool shown);
    void BuyItem();
    // Writes every price of the type into its price text.
    void ShowPrices(ItemType type);
    // Shows the lock of every part of the type that `car` does not own.
    void UpdateLocks(ItemType type, int car);
    bool Owns(int car, ItemType type, int item) const;

    // What the kit's own pickers ask of the shop.
    void OfferItem(int car, int item, int type) override;
    void HideWindow() override { ShowWindow(false); }
    void RefreshLocks(int type, int car) override { UpdateLocks(static_cast<ItemType>(type), car); }

    static T_Shop* Find(World& world);
    static void Reflect(TypeInfo<T_Shop>& t);

protected:
    void Awake() override;
    void Start() override;

private:
    T_Money* Wallet();
};

}  // namespace rq
