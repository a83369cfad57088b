#pragma once
// The minimap radar: scene objects register themselves with an icon, and the radar widget on the
// in-game screen places every registered icon around the player's car, seen from above and
// turning with the car (its nose always points up). The registrations live in the world's shared
// state, so markers can register before the radar widget exists, and headless runs keep them
// although nothing is drawn.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Reflection.h"

namespace rq {

class Image;
class RawImage;
class World;

// One entry of the radar: the scene object followed and the icon widget drawn for it.
struct RadarObject {
    Ref<Image> icon;
    Ref<Object> owner;

    static void Reflect(RecordInfo<RadarObject>& r);
};

// Every registration of a world, in registration order.
struct RadarRegistry {
    std::vector<RadarObject> objects;
};

class Radar : public Behaviour {
public:
    // The car the radar is centred on; the object tagged "Player" while unset.
    Ref<Object> playerPos;
    // Radar units (canvas pixels) per metre of the world.
    float mapScale = 2.f;
    // Icons further out than this many radar units sit on the rim; 0 takes half the radar's smaller side.
    float radius = 0.f;
    // The top-down picture of the roads under the icons (optional): a picture of `mapArea`, a
    // square of the world on x and z (x, z of its lower left corner and its side in metres).
    // The radar moves and turns the part shown so the car sits in the middle, nose up.
    Ref<RawImage> map;
    Rect mapArea{0.f, 0.f, 0.f, 0.f};

    // Registers `owner` with a copy of `iconTemplate` as its icon (each entry gets a widget of its
    // own, so icons can be switched off one by one). A null template registers the object without
    // an icon. Registering an object again replaces its entry.
    static void RegisterRadarObject(World& world, Object& owner, const Image* iconTemplate);
    // Removes the object's entry and destroys its icon; unknown objects are ignored.
    static void RemoveRadarObject(World& world, Object& owner);
    static const std::vector<RadarObject>& Objects(World& world);
    // The entry of `owner`, or null; good until the next registration or removal.
    static const RadarObject* Find(World& world, const Object& owner);

    // Where a target appears on the radar, relative to its centre in radar units: +y is the car's
    // nose, +x its right. Only the car's heading counts (a tilted car does not tilt the radar), and
    // a target further than `rimRadius` is pulled in to the rim (no pulling when `rimRadius` is 0).
    static Vector2 RadarPosition(Vector3 carPosition, Vector3 carForward, Vector3 target, float mapScale,
                                 float rimRadius);

    // The part of the map picture a radar of `radarSize` (radar units) shows, before turning:
    // centred on the car, as many metres across as the radar shows. Nothing (a zero rect) for an
    // empty area or scale.
    static Rect MapWindow(Vector3 carPosition, Vector2 radarSize, Rect mapArea, float mapScale);
    // How far that window turns (degrees, counter-clockwise) for the car's heading.
    static float MapTurn(Vector3 carForward);

    static void Reflect(TypeInfo<Radar>& t);

protected:
    void LateUpdate() override;

private:
    Object* Player() const;
    float RimRadius() const;
};

void RegisterRadarComponents(TypeRegistry& registry);

}  // namespace rq
