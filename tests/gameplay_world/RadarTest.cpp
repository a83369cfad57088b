/*
 * Checks the radar from its bare geometry up to icons in a running world. The first tests call the
 * static functions that place an icon, cut the map window and turn it, and require icon and map to
 * agree on where a target lies. The world tests then register objects, which gives each entry its
 * own copy of a template icon, and step the world so that removals take effect and a Radar
 * component moves the icons. Entries belong to the world rather than to a Radar, so registering
 * works before one exists.
 */
#include <cmath>

#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/radar/Radar.h"
#include "tests/gameplay_world/PropWorld.h"

namespace rq::test {
namespace {

// The offset from the car is turned by its heading, multiplied by the scale of 2 and shortened to
// the rim: (3, 4) becomes (6, 8), while 100 ahead would be 200 and is cut to 50. A rim of 0 sets
// no limit.
TEST(RadarPosition, TopDownAroundTheCarNoseUp) {
    struct Case {
        Vector3 carForward;
        Vector3 target;
        float rim;
        Vector2 expected;
    };
    const Vector3 north{0, 0, 1}, east{1, 0, 0};
    const Case cases[] = {
        {north, {0, 0, 10}, 0, {0, 20}},  // ahead is up
        {north, {10, 0, 0}, 0, {20, 0}},  // right is right
        {east, {10, 0, 0}, 0, {0, 20}},   // turned right: what was right is ahead
        {east, {0, 0, -10}, 0, {20, 0}},  // and what was behind is right
        {east, {0, 0, 10}, 0, {-20, 0}},
        {{0, 0.6f, 0.8f}, {0, 5, 10}, 0, {0, 20}},  // a climbing car does not tilt the radar; height is ignored
        {north, {0, 0, 100}, 50, {0, 50}},          // far targets sit on the rim
        {north, {3, 0, 4}, 50, {6, 8}},             // near ones are left alone
    };
    // Away from the origin, so a result that forgot to subtract the car's position would fail.
    const Vector3 car{5, 0, 0};
    for (const Case& c : cases) {
        Vector2 p = Radar::RadarPosition(car, c.carForward, c.target + car, 2.f, c.rim);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.target.x << "," << c.target.z;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.target.x << "," << c.target.z;
    }
}

// The map picture under the icons must show every place where its icon would sit: turning the
// window by MapTurn about its middle lands each radar point on that place's texel.
TEST(RadarMap, ThePictureTurnsAndMovesWithTheIcons) {
    const Rect area{-640, -640, 1280, 1280};
    const float scale = 0.5f;
    const Vector2 size{200, 200};
    struct Case {
        Vector3 car, carForward, target;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 0, 100}},
        {{100, 2, -50}, {1, 0, 0}, {160, 0, -50}},
        {{-300, 0, 200}, {-0.6f, 0.2f, -0.8f}, {-330, 0, 150}},
        {{10, 0, 10}, {0, 0, -1}, {40, 0, 0}},
    };
    for (const Case& c : cases) {
        const Rect window = Radar::MapWindow(c.car, size, area, scale);
        // 200 radar units at 0.5 per world unit show 400 of the area's 1280, a width of 0.3125.
        EXPECT_NEAR(window.width, size.x / scale / area.width, 1e-5f);
        const Vector2 middle{window.x + 0.5f * window.width, window.y + 0.5f * window.height};
        const Vector2 onRadar = Radar::RadarPosition(c.car, c.carForward, c.target, scale, 0.f);
        const float turn = Radar::MapTurn(c.carForward) * kDeg2Rad;
        // Dividing by the scale gives world units, and by the area's width a share of the picture.
        // One factor serves both axes only because the area is square. In the first case 100 ahead
        // is 50 on the radar, or 0.078 of the picture.
        const Vector2 d = onRadar * (1.f / (scale * area.width));
        // Turns counterclockwise for a positive angle. A car facing +X needs a turn of -90
        // degrees, so that up on the radar becomes +x in the picture.
        const Vector2 uv =
            middle + Vector2(d.x * std::cos(turn) - d.y * std::sin(turn), d.x * std::sin(turn) + d.y * std::cos(turn));
        EXPECT_NEAR(uv.x, (c.target.x - area.x) / area.width, 1e-4f) << c.target.x << "," << c.target.z;
        EXPECT_NEAR(uv.y, (c.target.z - area.y) / area.height, 1e-4f) << c.target.x << "," << c.target.z;
    }
    // No area or no scale: no window.
    EXPECT_EQ(Radar::MapWindow({}, size, {0, 0, 0, 0}, scale).width, 0.f);
    EXPECT_EQ(Radar::MapWindow({}, size, area, 0.f).width, 0.f);
}

class RadarWorld : public PropWorld {
protected:
    // The icon the markers hand over: a hidden image the radar copies per entry.
    Image& IconTemplate(const std::string& tag) {
        Object& o = w.CreateObject("icon template");
        o.SetTag(tag);
        o.AddComponent<RectTransform>();
        auto* image = o.AddComponent<Image>();
        // Stays hidden so that only copies are seen; the radar has to switch each copy on itself.
        o.SetActive(false);
        return *image;
    }
};

TEST_F(RadarWorld, RegistrationsKeepWithoutARadarAndIconsAreCopies) {
    Image& icon = IconTemplate("RacingRadar");
    Object& marker = w.CreateObject("marker");
    Radar::RegisterRadarObject(w, marker, &icon);
    Radar::RegisterRadarObject(w, marker, &icon);  // again: still one entry
    ASSERT_EQ(Radar::Objects(w).size(), 1u);
    EXPECT_EQ(Radar::Objects(w)[0].owner.get(), &marker);
    // A Ref rather than a raw pointer, because it is tested again after the icon is destroyed and
    // must then read as empty.
    Ref<Image> copy = Radar::Objects(w)[0].icon;
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), &icon);
    EXPECT_TRUE(copy->object().activeInHierarchy());
    // The replaced copy goes with this frame. The template carries the tag too, but is inactive
    // and not counted.
    w.Step();
    EXPECT_EQ(w.FindGameObjectsWithTag("RacingRadar").size(), 1u)
        << "the copy keeps the template's tag; the replaced one is gone";

    Object& bare = w.CreateObject("bare");
    Radar::RegisterRadarObject(w, bare, nullptr);
    EXPECT_EQ(Radar::Objects(w).size(), 2u);
    EXPECT_FALSE(Radar::Find(w, bare)->icon);

    Radar::RemoveRadarObject(w, marker);
    w.Step();
    EXPECT_FALSE(copy) << "removing takes the icon along";
    EXPECT_EQ(Radar::Find(w, marker), nullptr);

    w.Destroy(&bare);
    w.Step();
    EXPECT_TRUE(Radar::Objects(w).empty()) << "a destroyed object leaves the radar";
}

TEST_F(RadarWorld, TheRadarPlacesIconsAroundThePlayer) {
    Object& canvas = w.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    Object& radarObject = w.CreateObject("Raddar", &canvas.transform());
    // Half of this width is the rim: the far object, 1000 units to the car's right, must stop at
    // 100.
    radarObject.AddComponent<RectTransform>()->sizeDelta = {200.f, 200.f};
    auto* radar = radarObject.AddComponent<Radar>();
    Object& car = w.CreateObject("car");
    car.SetTag("Player");
    car.transform().SetPosition({100, 0, 100});
    car.transform().SetEulerAngles({0, 90, 0});  // facing +X

    Image& icon = IconTemplate("Untagged");
    Object& ahead = w.CreateObject("ahead");
    ahead.transform().SetPosition({120, 0, 100});
    Object& far = w.CreateObject("far");
    far.transform().SetPosition({100, 0, -900});
    Radar::RegisterRadarObject(w, ahead, &icon);
    Radar::RegisterRadarObject(w, far, &icon);
    w.Step();

    // Looks the icon up anew each time and also checks that it hangs under the radar, since its
    // anchored position means nothing under another parent.
    auto placed = [&](Object& owner) {
        Image* i = Radar::Find(w, owner)->icon.get();
        EXPECT_EQ(i->transform().parent(), &radarObject.transform());
        return i->GetComponent<RectTransform>()->anchoredPosition;
    };
    EXPECT_NEAR(placed(ahead).x, 0.f, 1e-3f);
    EXPECT_NEAR(placed(ahead).y, 40.f, 1e-3f);
    EXPECT_NEAR(placed(far).x, 100.f, 1e-3f) << "on the rim at the car's right";
    EXPECT_NEAR(placed(far).y, 0.f, 1e-3f);

    // The car drives on: icons follow every frame.
    car.transform().SetPosition({110, 0, 100});
    // Scale and position change together: 10 units ahead at scale 1 is 10, where the first frame
    // had 20 at scale 2, or 40.
    radar->mapScale = 1.f;
    w.Step();
    EXPECT_NEAR(placed(ahead).y, 10.f, 1e-3f);
}

}  // namespace
}  // namespace rq::test
