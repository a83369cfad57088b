/*
 * Tests what a car's touch does to a street lamp. A plain streetlight loses its collider at once,
 * while a LightPlaerTrue lamp only enables its lightOff countdown, which later switches off the
 * collider, the renderer and then itself. Touches are delivered by calling OnTriggerEnter
 * directly, so no car has to be driven into a lamp.
 */
#include "gameplay/world/StreetLamps.h"
#include "platform/engine/components/Renderers.h"
#include "tests/gameplay_world/PropWorld.h"

namespace rq::test {
namespace {

class StreetLamps : public PropWorld {
protected:
    // A lamp as the scenes build it: solid, drawn, LightPlaerTrue and a disabled lightOff.
    Object& Lamp() {
        Object& lamp = Solid("lamp");
        lamp.AddComponent<MeshRenderer>();
        lamp.AddComponent<LightPlaerTrue>();
        lamp.AddComponent<lightOff>()->SetEnabled(false);
        return lamp;
    }
    // This overload would hide the inherited Solid that creates an object, so the using
    // declaration below brings that one back: Solid("lamp") builds, Solid(lamp) asks.
    static bool Solid(Object& o) { return o.GetComponent<BoxCollider>()->enabled(); }
    static bool Drawn(Object& o) { return o.GetComponent<MeshRenderer>()->enabled(); }
    using PropWorld::Solid;
};

TEST_F(StreetLamps, TouchedTwiceStillVanishesFiveSecondsAfterTheFirstTouch) {
    Object& lamp = Lamp();
    Object& car = Solid("car", "Player");
    w.Step();
    lamp.GetComponent<LightPlaerTrue>()->OnTriggerEnter(ColliderOf(car));
    w.RunFrames(180);  // 3 s
    // If this second touch at 3 s restarted the countdown, the lamp would last until 8 s and still
    // stand at the final checks.
    lamp.GetComponent<LightPlaerTrue>()->OnTriggerEnter(ColliderOf(car));
    w.RunFrames(115);  // 4.92 s after the first touch
    EXPECT_TRUE(Solid(lamp));
    EXPECT_TRUE(Drawn(lamp));
    w.RunFrames(10);  // 5.08 s
    EXPECT_FALSE(Solid(lamp));
    EXPECT_FALSE(Drawn(lamp));
    EXPECT_FALSE(lamp.GetComponent<lightOff>()->enabled()) << "the countdown runs once";
}

TEST_F(StreetLamps, ARunOutCountdownEnabledAgainActsAtItsNextFrame) {
    Object& lamp = Lamp();
    auto* off = lamp.GetComponent<lightOff>();
    // With nothing left on the countdown, a single frame is enough to end it.
    off->myCoolTimer = 0.f;
    off->SetEnabled(true);
    w.Step();
    ASSERT_FALSE(off->enabled());
    // The first run switched both off. Without restoring them, the final checks would pass even if
    // the second run did nothing.
    lamp.GetComponent<BoxCollider>()->SetEnabled(true);
    lamp.GetComponent<MeshRenderer>()->SetEnabled(true);
    off->SetEnabled(true);
    w.Step();
    EXPECT_FALSE(Solid(lamp));
    EXPECT_FALSE(Drawn(lamp));
}

TEST_F(StreetLamps, OnlyThePlayersCarCounts) {
    struct Case {
        const char* tag;
        bool player;
    };
    // The tag has to match exactly, case included, so "player" is not the player's car.
    const Case cases[] = {{"Player", true}, {"AICar", false}, {"Untagged", false}, {"player", false}};
    for (const Case& c : cases) {
        Object& car = Solid(std::string("car ") + c.tag, c.tag);
        Object& simple = Solid("streetlight");
        simple.AddComponent<streetlight>();
        Object& lamp = Lamp();
        // Objects from earlier cases stay in the world under the same names, so the checks go
        // through this case's own references and not through a search by name.
        w.Step();
        simple.GetComponent<streetlight>()->OnTriggerEnter(ColliderOf(car));
        lamp.GetComponent<LightPlaerTrue>()->OnTriggerEnter(ColliderOf(car));
        EXPECT_EQ(Solid(simple), !c.player) << c.tag;
        EXPECT_EQ(lamp.GetComponent<lightOff>()->enabled(), c.player) << c.tag;
        EXPECT_TRUE(Solid(lamp)) << "a lamp stays solid until its countdown ends";
    }
}

}  // namespace
}  // namespace rq::test
