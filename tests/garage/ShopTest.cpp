// Buying and fitting body parts: locks, previews, the shop window, the wallet, ownership per car.
#include "platform/audio/AudioComponents.h"
#include "platform/engine/components/Graphics.h"
#include "tests/garage/GarageWorld.h"

namespace rq::test {
namespace {

using Shop = GarageWorld;

TEST_F(Shop, AFreshInstallShowsPartZeroWithEveryLockAndThePrices) {
    Load();
    EXPECT_EQ(ShownPart("Car2", "Hood", 3), 0);
    EXPECT_EQ(ShownPart("Car2", "Roof", 2), 0);
    EXPECT_EQ(ShownPart("Car2", "Rim", 2), 0);
    for (const char* lock :
         {"KapotLock0", "KapotLock1", "KapotLock2", "KrishkaLock0", "KrishkaLock1", "ringLock0", "ringLock1"})
        EXPECT_TRUE(Shown(lock)) << lock;
    EXPECT_EQ(On<Text>("KapotPrice2").text, "400");
    EXPECT_EQ(On<Text>("ringPrice1").text, "60");
    EXPECT_FALSE(Shown("ShopWindow"));
}

TEST_F(Shop, BuyingWithTheExactPriceLeavesNothingAndStoresThePart) {
    Load(250);
    hoods().SelectSpoiler(1);
    EXPECT_EQ(ShownPart("Car2", "Hood", 3), 1);  // preview
    EXPECT_TRUE(Shown("ShopWindow"));
    EXPECT_FALSE(prefs().HasKey("2KapotID"));
    EXPECT_EQ(shop().itemType, ItemType::Kapot);
    shop().BuyItem();
    EXPECT_EQ(money().totalMoney, 0);
    EXPECT_EQ(prefs().GetInt("Wallet"), 0);
    EXPECT_EQ(prefs().GetInt("2Kapot1"), 3);
    EXPECT_EQ(prefs().GetInt("2KapotID"), 1);
    EXPECT_EQ(prefs().GetInt("2HoodSelected"), 1);  // the driven car wears it too
    EXPECT_FALSE(Shown("KapotLock1"));
    EXPECT_TRUE(Shown("KapotLock0"));
    EXPECT_FALSE(Shown("ShopWindow"));
    EXPECT_TRUE(On<AudioSource>("BoxSound").isPlaying());
    EXPECT_FALSE(On<AudioSource>("Money").anythingPlaying());  // the scene gives no buy sound
}

TEST_F(Shop, TooLittleMoneyOffersMoreAndStoresNothing) {
    Load(249);
    hoods().SelectSpoiler(1);
    shop().BuyItem();
    EXPECT_EQ(money().totalMoney, 249);
    EXPECT_EQ(prefs().GetInt("Wallet"), 249);
    EXPECT_FALSE(prefs().HasKey("2Kapot1"));
    EXPECT_FALSE(prefs().HasKey("2KapotID"));
    EXPECT_TRUE(Shown("OfferWindow"));
    EXPECT_FALSE(Shown("PriceDetails"));
    EXPECT_FALSE(Shown("ShopWindow"));
    EXPECT_TRUE(Shown("KapotLock1"));
    EXPECT_TRUE(On<AudioSource>("Money").anythingPlaying());  // the error sound
    EXPECT_FALSE(On<AudioSource>("BoxSound").isPlaying());
}

TEST_F(Shop, AnOwnedPartIsFittedAtOnceWithoutCharge) {
    prefs().SetInt("2Krishka1", 3);
    Load(500);
    roofs().SelectSpoiler(1);
    EXPECT_EQ(ShownPart("Car2", "Roof", 2), 1);
    EXPECT_EQ(prefs().GetInt("2KrishkaID"), 1);
    EXPECT_EQ(prefs().GetInt("2RoofSelected"), 1);
    EXPECT_FALSE(Shown("ShopWindow"));
    EXPECT_FALSE(Shown("KrishkaLock1"));
    EXPECT_EQ(money().totalMoney, 500);
}

// The real garage prices every car's stock part at 0: it shows no lock and a tap fits and keeps
// it without a buy window.
TEST_F(Shop, AFreePartIsNeverLockedNorOffered) {
    Load(500);
    shop().KapotPrice[0] = 0;
    hoods().UpdateLocks();
    EXPECT_FALSE(Shown("KapotLock0"));
    EXPECT_TRUE(Shown("KapotLock1"));
    hoods().SelectSpoiler(1);
    hoods().SelectSpoiler(0);
    EXPECT_FALSE(Shown("ShopWindow"));
    EXPECT_EQ(ShownPart("Car2", "Hood", 3), 0);
    EXPECT_EQ(prefs().GetInt("2Kapot0"), 3);
    EXPECT_EQ(prefs().GetInt("2KapotID"), 0);
    EXPECT_EQ(money().totalMoney, 500);
}

TEST_F(Shop, OwnershipIsPerCar) {
    prefs().SetInt("2Kapot2", 3);
    Load(1000);
    SwapCars();
    hoods().UpdateLocks();
    EXPECT_TRUE(Shown("KapotLock2"));
    hoods().SelectSpoiler(2);
    EXPECT_TRUE(Shown("ShopWindow"));
    EXPECT_EQ(shop().carID, 3);
    EXPECT_FALSE(prefs().HasKey("3KapotID"));
}

// The car on show changed after the last lock refresh: the tap tests, fits and stores on the car
// on show now, so car 2's hood never lands on car 3 unpaid.
TEST_F(Shop, ATapActsOnTheCarOnShowNotTheOneOfTheLastRefresh) {
    prefs().SetInt("2Kapot2", 3);
    Load(0);
    SwapCars();  // no UpdateLocks: the controller still remembers car 2
    hoods().SelectSpoiler(2);
    EXPECT_FALSE(prefs().HasKey("3KapotID"));
    EXPECT_FALSE(prefs().HasKey("3Kapot2"));
    EXPECT_EQ(ShownPart("Car3", "Hood", 3), 2);  // only a preview
    EXPECT_TRUE(Shown("ShopWindow"));
    EXPECT_EQ(shop().carID, 3);
}

TEST_F(Shop, WithoutACarOnShowATapDoesNothing) {
    Load(1000);
    Get("Car2").SetActive(false);
    hoods().SelectSpoiler(1);
    EXPECT_FALSE(Shown("ShopWindow"));
    EXPECT_FALSE(prefs().HasKey("2KapotID"));
}

// Indices from saved progress or offers that the lists do not hold.
TEST_F(Shop, IndicesPastTheListsShowPartZeroAndSellNothing) {
    prefs().SetInt("2KapotID", 9);
    prefs().SetInt("2RingID", -4);
    Load(1000);
    EXPECT_EQ(ShownPart("Car2", "Hood", 3), 0);
    EXPECT_EQ(ShownPart("Car2", "Rim", 2), 0);

    hoods().SelectSpoiler(3);  // no such button part
    EXPECT_FALSE(Shown("ShopWindow"));

    struct Offer {
        ItemType type;
        int item;
    } offers[] = {{ItemType::Kapot, 3}, {ItemType::Kapot, -1}, {ItemType::Mirror, 0}, {static_cast<ItemType>(42), 0}};
    for (const Offer& o : offers) {
        shop().OfferItem(2, o.item, static_cast<int>(o.type));
        shop().BuyItem();
        EXPECT_EQ(money().totalMoney, 1000) << static_cast<int>(o.type) << " " << o.item;
        EXPECT_FALSE(Shown("ShopWindow"));
    }
    EXPECT_FALSE(prefs().HasKey("2Kapot3"));
}

TEST_F(Shop, TheKitsRimsSellThroughTheSameShop) {
    Load(100);
    auto& rims = On<RimPicker>("Rims");
    rims.Select(1);
    EXPECT_EQ(ShownPart("Car2", "Rim", 2), 1);
    EXPECT_EQ(shop().itemType, ItemType::Ring);
    shop().BuyItem();
    EXPECT_EQ(money().totalMoney, 40);
    EXPECT_EQ(prefs().GetInt("2Ring1"), 3);
    EXPECT_EQ(prefs().GetInt("2RingID"), 1);
    EXPECT_EQ(prefs().GetInt("2WheelSelected"), 1);
    EXPECT_FALSE(Shown("ringLock1"));
    rims.Select(0);  // not owned: a preview, the fitted rim stays 1
    EXPECT_EQ(prefs().GetInt("2RingID"), 1);
    EXPECT_TRUE(Shown("ShopWindow"));
}

TEST_F(Shop, ABoughtPartShowsWhenTheCarIsShownAgain) {
    Load(400);
    hoods().SelectSpoiler(2);
    shop().BuyItem();
    hoods().SelectSpoiler(0);  // a preview of another hood
    std::string error;
    ASSERT_TRUE(w.scenes().LoadNow("Garage", error)) << error;
    w.Step();
    EXPECT_EQ(ShownPart("Car2", "Hood", 3), 2);
    EXPECT_FALSE(Shown("KapotLock2"));
}

}  // namespace
}  // namespace rq::test
