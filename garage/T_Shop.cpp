/*
 * Prices, locks and sells the items of the garage. ListsOf maps an item type to its price, lock
 * and text lists, and the other methods work on those whatever the type. A sale takes two steps:
 * OfferItem records the car, item and type in the shop's fields and opens the window, then
 * BuyItem, which takes no arguments, sells what those fields hold. Ownership lives in the
 * preferences: BuyItem writes the bought mark and Owns reads it back for UpdateLocks.
 */
#include "garage/T_Shop.h"

#include "core/PrefKeys.h"
#include "core/T_Money.h"
#include "platform/audio/AudioComponents.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/InstanceAccessor.h"
#include "platform/engine/Showing.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/engine/components/Graphics.h"

namespace rq {

T_Shop* T_Shop::Find(World& world) { return InstanceAccessor<T_Shop>::Get(world); }

void T_Shop::Awake() { tMoney = Ref<T_Money>(FindObjectOfType<T_Money>(world())); }

void T_Shop::Start() {
    // The kit's item types have no selection controller of their own to write their prices.
    ShowPrices(ItemType::Ring);
    ShowPrices(ItemType::Mirror);
    ShowPrices(ItemType::Spoiler);
}

T_Money* T_Shop::Wallet() {
    // Asks again when Awake found no wallet, so one that appears later can still be used.
    if (!tMoney) tMoney = Ref<T_Money>(T_Money::Instance(world()));
    return tMoney.get();
}

// The pointers lead to the shop's own members, so they see later changes to the lists and must not
// outlive the shop.
ShopLists T_Shop::ListsOf(ItemType type) {
    switch (type) {
        case ItemType::Ring:
            return {&ringPrice, &ringLocks, &ringPriceTexts};
        case ItemType::Mirror:
            return {&mirrorPrice, &mirrorLocks, &mirrorPriceTexts};
        case ItemType::Spoiler:
            return {&spoilerPrice, &spoilerLocks, &spoilerPriceTexts};
        case ItemType::BuferPesh:
            return {&BuferPeshPrice, &BuferPeshLocks, &BuferPeshPriceTexts};
        case ItemType::BuferPush:
            return {&BuferPushPrice, &BuferPushLocks, &BuferPushPriceTexts};
        case ItemType::BuferBok:
            return {&BuferBokPrice, &BuferBokLocks, &BuferBokPriceTexts};
        case ItemType::FarPesh:
            return {&FarPeshPrice, &FarPeshLocks, &FarPeshPriceTexts};
        case ItemType::FarPush:
            return {&FarPushPrice, &FarPushLocks, &FarPushPriceTexts};
        case ItemType::Kapot:
            return {&KapotPrice, &KapotLocks, &KapotPriceTexts};
        case ItemType::Krishka:
            return {&KrishkaPrice, &KrishkaLocks, &KrishkaPriceTexts};
        case ItemType::Nakley:
            return {&NakleyPrice, &NakleyLocks, &NakleyPriceTexts};
    }
    // Reached by a number that matches no case, which the cast in OfferItem can let through.
    // Callers test the price pointer before they touch the other lists.
    return {};
}

void T_Shop::ShowWindow(bool shown) { SetShown(shopWindow, shown); }

void T_Shop::ShowPrices(ItemType type) {
    ShopLists lists = ListsOf(type);
    if (!lists.price) return;
    for (size_t i = 0; i < lists.texts->size(); ++i) {
        Text* text = (*lists.texts)[i].get();
        // The two lists may differ in length: with 5 texts and 3 prices, texts 3 and 4 keep what
        // they already say.
        if (text && i < lists.price->size()) text->text = std::to_string((*lists.price)[i]);
    }
}

bool T_Shop::Owns(int car, ItemType type, int item) const {
    const std::string key = BoughtKey(car, type, item);
    // Only the exact mark counts as owned; a missing entry reads as 0, and an empty key is never
    // looked up.
    return !key.empty() && PrefsOf(world()).GetInt(key, 0) == keys::kPartBoughtMark;
}

void T_Shop::UpdateLocks(ItemType type, int car) {
    ShopLists lists = ListsOf(type);
    if (!lists.price) return;
    // Stops at the shorter list: 6 prices and 4 locks update locks 0 to 3.
    for (size_t n = 0; n < lists.price->size() && n < lists.locks->size(); ++n) {
        Object* lock = (*lists.locks)[n].get();
        if (!lock) continue;
        // Shown first and hidden again if need be, so a lock that was hidden for the previous car
        // comes back for one that lacks the part.
        lock->SetActive(true);
        // A part that costs nothing (every car's stock part) is never shown locked.
        if (Owns(car, type, static_cast<int>(n)) || (*lists.price)[n] == 0) lock->SetActive(false);
    }
}

void T_Shop::OfferItem(int car, int item, int type) {
    // The offer is kept in fields because BuyItem is called later, without arguments. A new offer
    // replaces the one before it.
    carID = car;
    itemID = item;
    itemType = static_cast<ItemType>(type);
    // A free part is the player's already: fitted and kept at once, never offered for 0.
    ShopLists lists = ListsOf(itemType);
    // An item outside the list has no known price and so does not count as free: the window opens,
    // and BuyItem then refuses the sale.
    if (lists.price && item >= 0 && item < static_cast<int>(lists.price->size()) &&
        (*lists.price)[static_cast<size_t>(item)] == 0) {
        // Goes through the normal sale at price 0, so the bought mark, the fitted part and the
        // lock are handled in one place. It still needs a wallet, but a balance of 0 is enough.
        BuyItem();
        return;
    }
    ShowWindow(true);
}

// All checks come before the first write, so a refused sale leaves both the money and the stored
// parts as they were. Each way out closes the shop window.
void T_Shop::BuyItem() {
    const ItemFamily* family = FamilyOf(itemType);
    ShopLists lists = ListsOf(itemType);
    // An offer the lists do not hold (a damaged save, a scene with fewer prices than parts)
    // sells nothing rather than a part at a made-up price.
    if (!family || !lists.price || itemID < 0 || itemID >= static_cast<int>(lists.price->size())) {
        LogOf(world()).Warning("shop: item " + std::to_string(itemID) + " of type " +
                               std::to_string(static_cast<int>(itemType)) + " has no price; nothing sold");
        ShowWindow(false);
        return;
    }
    T_Money* money = Wallet();
    if (!money) {
        LogOf(world()).Warning("shop: no wallet in this scene; nothing sold");
        ShowWindow(false);
        return;
    }
    const int price = (*lists.price)[static_cast<size_t>(itemID)];
    // A balance equal to the price is enough: at a price of 500, 500 buys the part and 499 does
    // not.
    if (money->totalMoney < price) {
        money->PlayAudio(1);
        if (Object* offer = money->showOfferWindow.get()) offer->SetActive(true);
        money->txtPriceOff();
        ShowWindow(false);
        return;
    }
    // The price is passed as a change to the balance, not as the new balance: 300 goes in as -300.
    money->SetMoney(-price);
    PrefStore& prefs = PrefsOf(world());
    // Bought is kept per item and fitted per type: buying part 3 after part 1 leaves both owned
    // and only part 3 fitted.
    prefs.SetInt(BoughtKey(carID, itemType, itemID), keys::kPartBoughtMark);
    prefs.SetInt(FittedKey(carID, itemType), itemID);
    if (family->loaderCategory) PartBrowser::StoreChoice(world(), carID, *family->loaderCategory, itemID);
    // Hides just the lock of the item sold, with no need for a full UpdateLocks. The length is
    // checked because there may be fewer locks than prices.
    if (itemID < static_cast<int>(lists.locks->size()))
        if (Object* lock = (*lists.locks)[static_cast<size_t>(itemID)].get()) lock->SetActive(false);
    money->PlayAudio(0);
    if (AudioSource* box = boxSound.get()) box->Play();
    ShowWindow(false);
}

// The lists are exposed here one by one, apart from the mapping in ListsOf, so a new item type
// needs its three lists added in both places.
void T_Shop::Reflect(TypeInfo<T_Shop>& t) {
    t.Base<KitShop>()
        .Field("shopWindow", &T_Shop::shopWindow)
        .Field("carID", &T_Shop::carID)
        .Field("itemID", &T_Shop::itemID)
        .Field("itemType", &T_Shop::itemType)
        .Field("boxSound", &T_Shop::boxSound)
        .Field("ringPrice", &T_Shop::ringPrice)
        .Field("ringLocks", &T_Shop::ringLocks)
        .Field("ringPriceTexts", &T_Shop::ringPriceTexts)
        .Field("mirrorPrice", &T_Shop::mirrorPrice)
        .Field("mirrorLocks", &T_Shop::mirrorLocks)
        .Field("mirrorPriceTexts", &T_Shop::mirrorPriceTexts)
        .Field("spoilerPrice", &T_Shop::spoilerPrice)
        .Field("spoilerLocks", &T_Shop::spoilerLocks)
        .Field("spoilerPriceTexts", &T_Shop::spoilerPriceTexts)
        .Field("BuferPeshPrice", &T_Shop::BuferPeshPrice)
        .Field("BuferPeshLocks", &T_Shop::BuferPeshLocks)
        .Field("BuferPeshPriceTexts", &T_Shop::BuferPeshPriceTexts)
        .Field("BuferPushPrice", &T_Shop::BuferPushPrice)
        .Field("BuferPushLocks", &T_Shop::BuferPushLocks)
        .Field("BuferPushPriceTexts", &T_Shop::BuferPushPriceTexts)
        .Field("BuferBokPrice", &T_Shop::BuferBokPrice)
        .Field("BuferBokLocks", &T_Shop::BuferBokLocks)
        .Field("BuferBokPriceTexts", &T_Shop::BuferBokPriceTexts)
        .Field("FarPeshPrice", &T_Shop::FarPeshPrice)
        .Field("FarPeshLocks", &T_Shop::FarPeshLocks)
        .Field("FarPeshPriceTexts", &T_Shop::FarPeshPriceTexts)
        .Field("FarPushPrice", &T_Shop::FarPushPrice)
        .Field("FarPushLocks", &T_Shop::FarPushLocks)
        .Field("FarPushPriceTexts", &T_Shop::FarPushPriceTexts)
        .Field("KapotPrice", &T_Shop::KapotPrice)
        .Field("KapotLocks", &T_Shop::KapotLocks)
        .Field("KapotPriceTexts", &T_Shop::KapotPriceTexts)
        .Field("KrishkaPrice", &T_Shop::KrishkaPrice)
        .Field("KrishkaLocks", &T_Shop::KrishkaLocks)
        .Field("KrishkaPriceTexts", &T_Shop::KrishkaPriceTexts)
        .Field("NakleyPrice", &T_Shop::NakleyPrice)
        .Field("NakleyLocks", &T_Shop::NakleyLocks)
        .Field("NakleyPriceTexts", &T_Shop::NakleyPriceTexts)
        .Field("tMoney", &T_Shop::tMoney)
        .Operation("ShowWindow", &T_Shop::ShowWindow)
        .Operation("BuyItem", &T_Shop::BuyItem);
}

}  // namespace rq
