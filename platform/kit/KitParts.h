#pragma once
// The kit's own part pickers (wheel rims, mirrors, spoilers). They sell through the garage's
// shop with the same protocol as the garage's body parts: a part owned for the car on show is
// fitted and remembered at once; any other is fitted as a preview and offered in the shop window.
// Keys: car id + "Ring"/"Mirror"/"Spoiler" + item holds 3 once bought, car id + word + "ID" the
// fitted item.

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

// Item types the shop knows for the kit's pickers, numbered as the shop numbers them.
enum class KitItem { Ring = 0, Mirror = 1, Spoiler = 2 };
std::string_view KitItemWord(KitItem item);

// What a garage shop offers the kit. The garage's own shop implements it.
class KitShop : public Behaviour {
public:
    virtual void OfferItem(int carID, int itemID, int itemType) = 0;
    virtual void HideWindow() = 0;
    // Shows the lock marker of every item of that type not yet bought for the car.
    virtual void RefreshLocks(int itemType, int carID) = 0;
};

// On the car: the alternatives of one kit part, one shown at a time. A part that sits in several
// places (rims, mirrors) has a holder in each, with the same car id.
class KitPartHolder : public Behaviour {
public:
    int carID = 0;
    std::vector<Ref<Object>> parts;

    virtual KitItem item() const = 0;
    // Hides every alternative and shows `id`; an id without a part shows the first one.
    void SetPart(int id);
    static void Reflect(TypeInfo<KitPartHolder>& t);

protected:
    void Start() override;
};

class RimHolder : public KitPartHolder {
public:
    static void Reflect(TypeInfo<RimHolder>& t) { t.Base<KitPartHolder>(); }
    KitItem item() const override { return KitItem::Ring; }
};
class MirrorHolder : public KitPartHolder {
public:
    static void Reflect(TypeInfo<MirrorHolder>& t) { t.Base<KitPartHolder>(); }
    KitItem item() const override { return KitItem::Mirror; }
};
class SpoilerHolder : public KitPartHolder {
public:
    static void Reflect(TypeInfo<SpoilerHolder>& t) { t.Base<KitPartHolder>(); }
    KitItem item() const override { return KitItem::Spoiler; }
};

// In the garage interface: the buttons of one kit part call Select with their part index.
class KitPartPicker : public Behaviour {
public:
    virtual KitItem item() const = 0;
    void Select(int id);
    void UpdateLocks();
    static void Reflect(TypeInfo<KitPartPicker>& t);

protected:
    void Start() override { UpdateLocks(); }

private:
    KitPartHolder* ActiveHolder() const;
    KitShop* Shop() const;
};

class RimPicker : public KitPartPicker {
public:
    static void Reflect(TypeInfo<RimPicker>& t) { t.Base<KitPartPicker>(); }
    KitItem item() const override { return KitItem::Ring; }
};
class MirrorPicker : public KitPartPicker {
public:
    static void Reflect(TypeInfo<MirrorPicker>& t) { t.Base<KitPartPicker>(); }
    KitItem item() const override { return KitItem::Mirror; }
};
class SpoilerPicker : public KitPartPicker {
public:
    static void Reflect(TypeInfo<SpoilerPicker>& t) { t.Base<KitPartPicker>(); }
    KitItem item() const override { return KitItem::Spoiler; }
};

}  // namespace rq
