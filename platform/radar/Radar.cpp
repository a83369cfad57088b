/*
 * Keeps a per-world list of followed objects with their icons and places those icons around the
 * player in each late update. The static calls add, replace, remove and look up entries in the
 * world's shared RadarRegistry, and Pruned() drops entries whose owner is gone before the list is
 * read. LateUpdate() parents stray icons to the radar, then positions them with RadarPosition().
 * The map picture gets its window and turn from the same car transform and mapScale, which keeps
 * roads and icons aligned.
 */
#include "platform/radar/Radar.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WorldFind.h"
#include "platform/engine/WorldLifetime.h"
#include "platform/engine/WorldShared.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/RectTransform.h"

namespace rq {

namespace {

void DestroyIcon(World& world, const RadarObject& entry) {
    if (Image* icon = entry.icon.get()) Destroy(world, &icon->object());
}

// Entries whose object is gone (destroyed, or its scene unloaded) are dropped with their icons.
std::vector<RadarObject>& Pruned(World& world) {
    auto& objects = SharedOf<RadarRegistry>(world).objects;
    // Erasing shifts the later entries, so a pointer from Find() does not outlast a prune that
    // drops something.
    std::erase_if(objects, [&](const RadarObject& e) {
        if (e.owner) return false;
        DestroyIcon(world, e);
        return true;
    });
    return objects;
}

}  // namespace

void RadarObject::Reflect(RecordInfo<RadarObject>& r) {
    r.Field("icon", &RadarObject::icon).Field("owner", &RadarObject::owner);
}

void Radar::RegisterRadarObject(World& world, Object& owner, const Image* iconTemplate) {
    // Removing first keeps one entry per owner and destroys the old icon; the new entry goes to
    // the end of the list.
    RemoveRadarObject(world, owner);
    RadarObject entry;
    entry.owner = Ref<Object>(&owner);
    if (iconTemplate) {
        // A radar that is up now takes the icon at once; otherwise the radar adopts it when it shows.
        Radar* radar = FindObjectOfType<Radar>(world);
        Transform* parent = radar ? &radar->transform() : nullptr;
        const Transform& from = iconTemplate->transform();
        if (Object* copy = Instantiate(world, iconTemplate->object(), from.position(), from.rotation(), parent)) {
            // The copy is switched on whatever the template's own state, so an inactive template
            // can serve.
            copy->SetActive(true);
            entry.icon = Ref<Image>(copy->GetComponent<Image>());
        }
    }
    // Reached with or without an icon, so a failed copy still registers the object. The list is
    // fetched only now, so no reference to it is held during Instantiate.
    Pruned(world).push_back(entry);
}

void Radar::RemoveRadarObject(World& world, Object& owner) {
    auto& objects = SharedOf<RadarRegistry>(world).objects;
    std::erase_if(objects, [&](const RadarObject& e) {
        if (e.owner.get() != &owner) return false;
        DestroyIcon(world, e);
        return true;
    });
}

const std::vector<RadarObject>& Radar::Objects(World& world) { return Pruned(world); }

const RadarObject* Radar::Find(World& world, const Object& owner) {
    for (const RadarObject& e : Pruned(world))
        if (e.owner.get() == &owner) return &e;
    return nullptr;
}

Vector2 Radar::RadarPosition(Vector3 carPosition, Vector3 carForward, Vector3 target, float mapScale, float rimRadius) {
    // Heading about the vertical axis only: 0 faces +Z, 90 faces +X.
    float heading = std::atan2(carForward.x, carForward.z);
    float dx = target.x - carPosition.x;
    float dz = target.z - carPosition.z;
    float c = std::cos(heading), s = std::sin(heading);
    // Turns the world offset by the heading so the nose becomes +y. With the car facing +X, c is 0
    // and s is 1: a target 10 m ahead has dx 10 and dz 0, and at scale 2 lands at (0, 20).
    Vector2 p{(dx * c - dz * s) * mapScale, (dx * s + dz * c) * mapScale};
    float length = std::sqrt(p.x * p.x + p.y * p.y);
    // Scaling both axes alike keeps the bearing: (30, 40) has length 50, and a rim of 25 makes it
    // (15, 20).
    if (rimRadius > 0.f && length > rimRadius) p *= rimRadius / length;
    return p;
}

Rect Radar::MapWindow(Vector3 carPosition, Vector2 radarSize, Rect mapArea, float mapScale) {
    // All three are divisors below.
    if (mapArea.width <= 0.f || mapArea.height <= 0.f || mapScale <= 0.f) return {0.f, 0.f, 0.f, 0.f};
    // Metres shown as a fraction of the picture: a radar 200 wide at scale 2 shows 100 m, which is
    // 0.1 of a 1000 m area. A car 300 m in from the left edge has u 0.3, so the window starts at
    // 0.25. Nothing is clamped, so near an edge the window runs past the picture.
    const float w = radarSize.x / mapScale / mapArea.width;
    const float h = radarSize.y / mapScale / mapArea.height;
    const float u = (carPosition.x - mapArea.x) / mapArea.width;
    const float v = (carPosition.z - mapArea.y) / mapArea.height;
    return {u - 0.5f * w, v - 0.5f * h, w, h};
}

float Radar::MapTurn(Vector3 carForward) {
    // The world turns the other way to the car, as the icons do.
    return -std::atan2(carForward.x, carForward.z) * kRad2Deg;
}

Object* Radar::Player() const {
    // A set reference wins; once its object is gone, the tag lookup takes over. The result can be
    // null.
    if (Object* o = playerPos.get()) return o;
    return FindWithTag(world(), "Player");
}

float Radar::RimRadius() const {
    if (radius > 0.f) return radius;
    if (auto* rect = GetComponent<RectTransform>()) {
        Rect r = rect->rect();
        return 0.5f * std::min(r.width, r.height);
    }
    // Zero turns off the pull to the rim in RadarPosition().
    return 0.f;
}

void Radar::LateUpdate() {
    // Pruning first means the loop below can dereference each entry's owner without a test.
    auto& objects = Pruned(world());
    Object* player = Player();
    float rim = RimRadius();
    if (RawImage* picture = map.get(); picture && player && mapArea.width > 0.f && mapArea.height > 0.f) {
        const Transform& car = player->transform();
        const RectTransform* box = picture->GetComponent<RectTransform>();
        const Rect shown = box ? box->rect() : Rect{};
        picture->uvRect = MapWindow(car.position(), {shown.width, shown.height}, mapArea, mapScale);
        picture->uvRotation = MapTurn(car.forward());
    }
    for (const RadarObject& e : objects) {
        Image* icon = e.icon.get();
        if (!icon) continue;
        Transform& t = icon->transform();
        if (t.parent() != &transform()) {
            t.SetParent(&transform(), false);
            // Positions are offsets from the radar's centre, whatever anchors the template had.
            if (auto* rect = icon->GetComponent<RectTransform>()) rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        }
        // Tested after the parenting, so icons are adopted even without a player and keep their
        // last place until one appears.
        if (!player) continue;
        const Transform& car = player->transform();
        Vector2 at = RadarPosition(car.position(), car.forward(), e.owner->transform().position(), mapScale, rim);
        if (auto* rect = icon->GetComponent<RectTransform>()) {
            rect->anchoredPosition = at;
        } else {
            t.SetLocalPosition({at.x, at.y, 0.f});
        }
    }
}

void Radar::Reflect(TypeInfo<Radar>& t) {
    t.Base<Behaviour>()
        .Field("playerPos", &Radar::playerPos)
        .Field("mapScale", &Radar::mapScale)
        .Field("radius", &Radar::radius)
        .Field("map", &Radar::map)
        .Field("mapArea", &Radar::mapArea);
}

void RegisterRadarComponents(TypeRegistry& registry) { registry.Register<Radar>("Radar"); }

}  // namespace rq
