/*
 * Checks the pieces of a car that can be tried without a world: the glow of its lamps, the sound
 * of its engine, the strips its tyres leave and the letters on its plates. Lamps and engine are
 * functions of the values passed in, time included, so a case needs no stepping. The tyre tracks
 * do keep state, so the calls in that test build on one another and their order matters. The
 * lettering is judged from pixels, by counting the dark ones.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/RaycastCar.h"
#include "platform/vehicle/components/CarFeedback.h"
#include "platform/vehicle/components/CarLights.h"
#include "platform/vehicle/components/PlateLettering.h"
#include "platform/vehicle/components/TyreTracks.h"

namespace rq {
namespace {

// Sums the channels rather than testing for pure black, so a faint tint still counts as unlit:
// 0.01 in each gives 0.03, below the limit.
bool Lit(Color c) { return c.r + c.g + c.b > 0.05f; }

TEST(LampGlowTest, LampsFollowTheCar) {
    struct Case {
        const char* what;
        bool low, high;
        float brake;
        // Gear -1 is reverse. The indicator number works as two bits: 1 is right, 2 is left, and 3
        // lights both as hazards.
        int gear, indicators;
        double time;  // 0.1 s: an indicator is in its on phase; 0.5 s: off
        bool head, tail, reverse, left, right;
    };
    const Case cases[] = {
        {"all off", false, false, 0.f, 1, 0, 0.1, false, false, false, false, false},
        {"low beam lights the tail too", true, false, 0.f, 1, 0, 0.1, true, true, false, false, false},
        {"high beam", false, true, 0.f, 1, 0, 0.1, true, true, false, false, false},
        {"braking in daylight", false, false, 0.8f, 1, 0, 0.1, false, true, false, false, false},
        {"reverse gear", false, false, 0.f, -1, 0, 0.1, false, false, true, false, false},
        {"right indicator, on phase", false, false, 0.f, 1, 1, 0.1, false, false, false, false, true},
        {"left indicator, on phase", false, false, 0.f, 1, 2, 0.1, false, false, false, true, false},
        {"hazards, on phase", false, false, 0.f, 1, 3, 0.1, false, false, false, true, true},
        {"hazards, off phase", false, false, 0.f, 1, 3, 0.5, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh state for each row, so no lamp stays on from the row before.
        VehicleState s;
        s.lowBeamOn = c.low;
        s.highBeamOn = c.high;
        s.brakeInput = c.brake;
        s.currentGear = c.gear;
        s.indicators = c.indicators;
        const LampGlow g = LampGlowFor(s, c.time);
        EXPECT_EQ(Lit(g.headlight), c.head) << c.what;
        EXPECT_EQ(Lit(g.tailLight), c.tail) << c.what;
        EXPECT_EQ(Lit(g.reverseLight), c.reverse) << c.what;
        EXPECT_EQ(Lit(g.indicatorLeft), c.left) << c.what;
        EXPECT_EQ(Lit(g.indicatorRight), c.right) << c.what;
    }
    VehicleState s;
    s.lowBeamOn = true;
    const float tail = LampGlowFor(s, 0.1).tailLight.r;
    // The low beam is still on, so this compares tail plus brake with tail alone; the brake has to
    // more than double the red.
    s.brakeInput = 1.f;
    EXPECT_GT(LampGlowFor(s, 0.1).tailLight.r, tail * 2.f) << "brake lamps outshine the tail lamps";
    s.highBeamOn = true;
    s.lowBeamOn = false;
    // By now s has the high beam without the low one, so the two beams are compared singly, not as
    // a sum.
    VehicleState low;
    low.lowBeamOn = true;
    EXPECT_GT(LampGlowFor(s, 0.1).headlight.r, LampGlowFor(low, 0.1).headlight.r);
}

TEST(EngineNoteTest, PitchFollowsRevolutionsAndVolumeTheThrottle) {
    const EngineNote idle = EngineNoteFor(800.f, 0.f, true);
    const EngineNote revving = EngineNoteFor(5000.f, 0.f, true);
    const EngineNote pulling = EngineNoteFor(800.f, 1.f, true);
    EXPECT_GT(revving.pitch, idle.pitch * 1.5f);
    EXPECT_GT(pulling.volume, idle.volume);
    EXPECT_GT(idle.volume, 0.f);
    EXPECT_EQ(EngineNoteFor(3000.f, 1.f, false).volume, 0.f) << "an engine that is off is silent";
    // Both arguments are far too large on purpose: the results have to be clamped, not scaled up
    // with the input.
    EXPECT_LE(EngineNoteFor(99999.f, 5.f, true).pitch, 2.01f) << "out-of-range input stays in range";
    EXPECT_LE(EngineNoteFor(99999.f, 5.f, true).volume, 1.f);
}

TEST(TyreTracksTest, StripsLieBehindSlidingWheelsOnly) {
    TyreTracks t(3);
    const Vector3 side = Vec3::right;
    // The first sliding step just marks where the strip starts. At 0.1 the wheel is still too
    // close for a piece; at 0.5 the first one is laid.
    t.Step(0, {0, 0, 0}, Vec3::up, side, true);
    t.Step(0, {0, 0, 0.1f}, Vec3::up, side, true);
    EXPECT_TRUE(t.Segments().empty()) << "nothing until the wheel has moved a piece's length";
    t.Step(0, {0, 0, 0.5f}, Vec3::up, side, true);
    ASSERT_EQ(t.Segments().size(), 1u);
    EXPECT_NEAR(t.Segments()[0].a0.y, t.lift, 1e-6f) << "lifted off the ground";
    // a0 and a1 are the two corners across the strip at one end, so their distance is its width.
    EXPECT_NEAR(glm::length(t.Segments()[0].a1 - t.Segments()[0].a0), t.width, 1e-5f);
    // Gripping ends the strip: the next slide starts a new one, not a piece across the gap.
    t.Step(0, {0, 0, 3.f}, Vec3::up, side, false);
    // Starts the new strip at z = 5 and adds no piece yet; the step to 5.5 lays one whose near end
    // is at 5, not at 0.5 where the first strip stopped.
    t.Step(0, {0, 0, 5.f}, Vec3::up, side, true);
    EXPECT_EQ(t.Segments().size(), 1u);
    t.Step(0, {0, 0, 5.5f}, Vec3::up, side, true);
    EXPECT_NEAR(t.Segments().back().a0.z, 5.f, 1e-5f);
    // The oldest pieces make way once the limit is reached.
    for (int i = 1; i <= 4; ++i) t.Step(1, {2, 0, 0.5f * i}, Vec3::up, side, true);
    // Wheel 1 marks its start at z = 0.5 and then lays three pieces. With the two from wheel 0
    // that makes five, and the limit of 3 given to the constructor drops the oldest two.
    EXPECT_EQ(t.Segments().size(), 3u);
    std::vector<Vector3> p, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    t.BuildMesh(&p, &n, &uv, &idx);
    // Three pieces of two triangles each, three indices per triangle: 18.
    ASSERT_EQ(idx.size(), 18u);
    for (size_t i = 0; i < idx.size(); i += 3) {
        const Vector3 face = glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
        EXPECT_GT(face.y, 0.f) << "tracks face the sky";
    }
    t.Step(7, {0, 0, 0}, Vec3::up, side, true);  // no such wheel: ignored
    t.Clear();
    EXPECT_TRUE(t.Segments().empty());
}

}  // namespace
}  // namespace rq

namespace rq {
namespace {

TEST(PlateLetteringTest, LettersTheWritingAreaOfACopy) {
    Texture blank;
    blank.width = 256;
    blank.height = 64;
    blank.pixels.assign(size_t(256) * 64 * 4, 240);
    // Counts pixels in columns x0 up to but not including x1 whose first channel is below 120. The
    // blank plate is 240 throughout, so whatever is counted is ink.
    const auto dark = [](const Texture& t, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < t.height; ++y)
            for (int x = x0; x < x1; ++x) n += t.pixels[(size_t(y) * t.width + x) * 4] < 120;
        return n;
    };
    const std::shared_ptr<Texture> lettered = LetterPlate(blank, "RQ 77");
    ASSERT_NE(lettered, nullptr);
    // Columns 30 to 33 are checked by neither count, which leaves some slack at the border between
    // band and writing area.
    EXPECT_GT(dark(*lettered, 34, 256), 200) << "ink in the writing area";
    EXPECT_EQ(dark(*lettered, 0, 30), 0) << "the band at the left stays clear";
    EXPECT_EQ(dark(blank, 0, 256), 0) << "the plate picture itself is untouched";
    EXPECT_GT(lettered->revision, blank.revision) << "a new picture for the renderer";
    // A long text shrinks to fit instead of running off the plate.
    const std::shared_ptr<Texture> longText = LetterPlate(blank, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    ASSERT_NE(longText, nullptr);
    EXPECT_GT(dark(*longText, 34, 256), 100);
    EXPECT_EQ(dark(*longText, 0, 30), 0);
    EXPECT_EQ(dark(*LetterPlate(blank, ""), 0, 256), 0);
    Texture headless;  // sizes only, no pixels
    headless.width = 256;
    headless.height = 64;
    EXPECT_EQ(LetterPlate(headless, "RQ"), nullptr);
}

}  // namespace
}  // namespace rq
