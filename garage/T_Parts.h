#pragma once
// Body parts of the garage, one family at a time: the part holder on the car shows one of the
// family's alternatives; the selection controller in the garage fits a tapped part, remembers it
// when the car owns it and offers it in the shop when not. The eight families behave alike and
// differ only in their names and key words.

#include <vector>

#include "garage/TuningFamilies.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace rq {

class T_Shop;

class T_PartHolder : public Behaviour {
public:
    int carID = 0;
    std::vector<Ref<Object>> Spoilers;  // the family's alternatives; the list index is the part index

    virtual ItemType family() const = 0;
    // Hides every alternative, then sets the visibility of `id`. A stored index past the list
    // shows part 0, so a damaged save never leaves the car without the part.
    void SetSpoiler(int id, bool state);

    static void Reflect(TypeInfo<T_PartHolder>& t);

protected:
    void Start() override;
};

class T_PartSelection : public Behaviour {
public:
    Ref<T_PartHolder> bufers;  // the family's holder on the car on show
    Ref<T_Shop> tShop;

    virtual ItemType family() const = 0;
    void UpdateLocks();
    void SelectSpoiler(int id);

    static void Reflect(TypeInfo<T_PartSelection>& t);

protected:
    void Start() override;

private:
    T_PartHolder* FindHolder();
    T_Shop* Shop();
};

#define RQ_PART_FAMILY(Word, Holder, Selection)                                    \
    class Holder : public T_PartHolder {                                           \
    public:                                                                        \
        ItemType family() const override { return ItemType::Word; }                \
        static void Reflect(TypeInfo<Holder>& t) { t.Base<T_PartHolder>(); }       \
    };                                                                             \
    class Selection : public T_PartSelection {                                     \
    public:                                                                        \
        ItemType family() const override { return ItemType::Word; }                \
        static void Reflect(TypeInfo<Selection>& t) { t.Base<T_PartSelection>(); } \
    };

RQ_PART_FAMILY(BuferPesh, T_BuferPesh, T_BuferPeshSelection)
RQ_PART_FAMILY(BuferPush, T_BuferPush, T_BuferPushSelection)
RQ_PART_FAMILY(BuferBok, T_BuferBok, T_BuferBokSelection)
RQ_PART_FAMILY(FarPesh, T_FarPesh, T_FarPeshSelection)
RQ_PART_FAMILY(FarPush, T_FarPush, T_FarPushSelection)
RQ_PART_FAMILY(Kapot, T_Kapot, T_KapotSelection)
RQ_PART_FAMILY(Krishka, T_Krishka, T_KrishkaSelection)
RQ_PART_FAMILY(Nakley, T_Nakley, T_NakleySelection)

#undef RQ_PART_FAMILY

}  // namespace rq
