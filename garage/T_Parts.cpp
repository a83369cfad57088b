/*
 * Shows the body parts of one family on the car and keeps the player's choice. A holder shows the
 * stored part when it starts. A selection finds the active holder of its own family, shows the
 * tapped part on it, and then either stores it, if it is marked as bought, or passes it to the
 * shop as an offer.
 */
#include "garage/T_Parts.h"

#include "core/PrefKeys.h"
#include "garage/T_Shop.h"
#include "platform/device/PrefStore.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/kit/PartBrowser.h"

namespace rq {

namespace {
std::string FamilyWord(ItemType type) {
    const ItemFamily* f = FamilyOf(type);
    return f ? std::string(f->word) : std::string("?");
}
}  // namespace

void T_PartHolder::Start() { SetSpoiler(PrefsOf(world()).GetInt(FittedKey(carID, family()), 0), true); }

void T_PartHolder::SetSpoiler(int id, bool state) {
    for (const Ref<Object>& part : Spoilers)
        if (Object* o = part.get()) o->SetActive(false);
    if (Spoilers.empty()) return;
    if (id < 0 || id >= static_cast<int>(Spoilers.size())) {
        LogOf(world()).Warning("part holder on '" + object().name() + "': no " + FamilyWord(family()) + " " +
                               std::to_string(id) + ", showing part 0");
        id = 0;
    }
    // With state false the chosen part stays hidden too, which leaves the whole family off the
    // car.
    if (Object* o = Spoilers[static_cast<size_t>(id)].get()) o->SetActive(state);
}

void T_PartHolder::Reflect(TypeInfo<T_PartHolder>& t) {
    t.Base<Behaviour>().Field("carID", &T_PartHolder::carID).Field("Spoilers", &T_PartHolder::Spoilers);
}

T_PartHolder* T_PartSelection::FindHolder() {
    // Holders of other families and those on inactive cars are passed over; the first match is
    // taken.
    for (T_PartHolder* h : FindObjectsOfType<T_PartHolder>(world()))
        if (h->family() == family() && h->isActiveAndEnabled()) return h;
    return nullptr;
}

T_Shop* T_PartSelection::Shop() {
    if (!tShop) tShop = Ref<T_Shop>(T_Shop::Find(world()));
    return tShop.get();
}

void T_PartSelection::Start() {
    if (T_Shop* shop = Shop()) shop->ShowPrices(family());
    UpdateLocks();
}

void T_PartSelection::UpdateLocks() {
    bufers = Ref<T_PartHolder>(FindHolder());
    T_PartHolder* holder = bufers.get();
    T_Shop* shop = Shop();
    if (holder && shop) shop->UpdateLocks(family(), holder->carID);
}

void T_PartSelection::SelectSpoiler(int id) {
    // Ownership is read for the car found now, the same one the part is fitted to and stored
    // for: the car of the last refresh may no longer be the one on show.
    bufers = Ref<T_PartHolder>(FindHolder());
    T_PartHolder* holder = bufers.get();
    if (!holder) {
        LogOf(world()).Warning("part selection: no car with " + FamilyWord(family()) + " parts on show");
        return;
    }
    // Checked here because SetSpoiler would quietly show part 0 for a bad id, while the bad id
    // itself went on to the shop.
    if (id < 0 || id >= static_cast<int>(holder->Spoilers.size())) {
        LogOf(world()).Warning("part selection: no " + FamilyWord(family()) + " " + std::to_string(id) + " on '" +
                               holder->object().name() + "'");
        return;
    }
    const int car = holder->carID;
    T_Shop* shop = Shop();
    // The part goes on before ownership is known, so one not yet bought is seen as a preview. It
    // is stored below only if owned; otherwise that is left to the shop's BuyItem.
    holder->SetSpoiler(id, true);
    if (PrefsOf(world()).GetInt(BoughtKey(car, family(), id), 0) == keys::kPartBoughtMark) {
        PrefsOf(world()).SetInt(FittedKey(car, family()), id);
        // Families with a loader category keep the choice a second time, through PartBrowser.
        // BuyItem writes the same pair, so the two places must change together.
        if (const ItemFamily* f = FamilyOf(family()); f && f->loaderCategory)
            PartBrowser::StoreChoice(world(), car, *f->loaderCategory, id);
        if (shop) shop->ShowWindow(false);
        return;
    }
    if (shop) shop->OfferItem(car, id, static_cast<int>(family()));
}

void T_PartSelection::Reflect(TypeInfo<T_PartSelection>& t) {
    t.Base<Behaviour>()
        .Field("bufers", &T_PartSelection::bufers)
        .Field("tShop", &T_PartSelection::tShop)
        .Operation("UpdateLocks", &T_PartSelection::UpdateLocks)
        .Operation("SelectSpoiler", &T_PartSelection::SelectSpoiler);
}

}  // namespace rq
