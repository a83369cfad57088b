/*
 * Shows, previews and fits rims, mirrors and spoilers. A holder on the car shows one of its parts,
 * at start the one saved as fitted. A picker finds the car through the first holder of its own
 * item kind, shows the pick on that car's holders, then saves it if it is bought or hands it to
 * the shop if not. Holders and shop are looked up afresh on each call, so a picker keeps no car of
 * its own.
 */
#include "platform/kit/KitParts.h"

#include "platform/device/PrefStore.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldPrefs.h"
#include "platform/kit/KitKeys.h"
#include "platform/kit/PartBrowser.h"

namespace rq {

std::string_view KitItemWord(KitItem item) {
    switch (item) {
        case KitItem::Ring:
            return keys::kRing;
        case KitItem::Mirror:
            return keys::kMirror;
        case KitItem::Spoiler:
            return keys::kSpoiler;
    }
    return keys::kRing;
}

namespace {
// Car 2 and Ring give 2RingID.
std::string FittedKey(int car, KitItem item) {
    return kit::CarKey(car, std::string(KitItemWord(item)) + keys::kFittedSuffix);
}

// The tuning loader's category the part also dresses, so a driven car wears it too.
bool LoaderCategory(KitItem item, TuningCategory& out) {
    // The comma sets out first and then returns true; for a mirror out stays unset, so callers
    // must test the result before they read it.
    if (item == KitItem::Ring) return out = TuningCategory::Wheel, true;
    if (item == KitItem::Spoiler) return out = TuningCategory::Spoiler, true;
    return false;
}
}  // namespace

// Changes what is visible and saves nothing, which lets Select use it for a preview. Hiding comes
// first, so at most one listed part is left on; with 4 parts, id 5 falls back to 0.
void KitPartHolder::SetPart(int id) {
    for (const Ref<Object>& p : parts)
        if (Object* o = p.get()) o->SetActive(false);
    if (parts.empty()) return;
    if (id < 0 || id >= static_cast<int>(parts.size())) {
        LogOf(world()).Warning("part holder on '" + object().name() + "': no " + std::string(KitItemWord(item())) +
                               " " + std::to_string(id) + ", showing the first");
        id = 0;
    }
    if (Object* o = parts[static_cast<size_t>(id)].get()) o->SetActive(true);
}

void KitPartHolder::Start() { SetPart(PrefsOf(world()).GetInt(FittedKey(carID, item()), 0)); }

void KitPartHolder::Reflect(TypeInfo<KitPartHolder>& t) {
    t.Base<Behaviour>().Field("carID", &KitPartHolder::carID).Field("parts", &KitPartHolder::parts);
}

void KitPartPicker::Reflect(TypeInfo<KitPartPicker>& t) {
    t.Base<Behaviour>()
        .Operation("Select", &KitPartPicker::Select)
        .Operation("UpdateLocks", &KitPartPicker::UpdateLocks);
}

KitPartHolder* KitPartPicker::ActiveHolder() const {
    for (KitPartHolder* h : FindObjectsOfType<KitPartHolder>(world()))
        if (h->item() == item()) return h;
    return nullptr;
}

KitShop* KitPartPicker::Shop() const { return FindObjectOfType<KitShop>(world()); }

void KitPartPicker::UpdateLocks() {
    KitPartHolder* holder = ActiveHolder();
    KitShop* shop = Shop();
    if (holder && shop) shop->RefreshLocks(static_cast<int>(item()), holder->carID);
}

void KitPartPicker::Select(int id) {
    // The car on show now, not the one of the last refresh: ownership, fitting and storing all
    // go to the same car.
    KitPartHolder* holder = ActiveHolder();
    if (!holder) {
        LogOf(world()).Warning("part picker: no car with " + std::string(KitItemWord(item())) + " parts on show");
        return;
    }
    if (id < 0 || id >= static_cast<int>(holder->parts.size())) {
        LogOf(world()).Warning("part picker: no " + std::string(KitItemWord(item())) + " " + std::to_string(id));
        return;
    }
    PrefStore& prefs = PrefsOf(world());
    const int car = holder->carID;
    // A part may sit in several places (a rim on each wheel, a mirror on each side).
    for (KitPartHolder* h : FindObjectsOfType<KitPartHolder>(world()))
        if (h->item() == item() && h->carID == car) h->SetPart(id);
    KitShop* shop = Shop();
    // Rim 4 on car 2 is owned when 2Ring4 holds 3; then 2RingID and 2WheelSelected both become 4.
    // Item 0 needs the mark too. An unowned pick leaves both keys alone, so a holder that starts
    // later shows the fitted part again.
    if (prefs.GetInt(kit::CarItemKey(car, KitItemWord(item()), id), 0) == keys::kPartBoughtMark) {
        prefs.SetInt(FittedKey(car, item()), id);
        TuningCategory category;
        if (LoaderCategory(item(), category)) PartBrowser::StoreChoice(world(), car, category, id);
        if (shop) shop->HideWindow();
        return;
    }
    if (shop) shop->OfferItem(car, id, static_cast<int>(item()));
}

}  // namespace rq
