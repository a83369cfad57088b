/*
 * Checks how a layout made for one screen shape is adapted to another. Activating a
 * UIResolutionSet divides the camera's aspect ratio by the reference ratio, shares the result as a
 * multiplier and applies its rules to the objects they name. The multiplier is read through
 * UIResolutionSet::Shared, which takes the World, so two worlds in one test keep separate values.
 * Objects need their starting pose before Layout is called, because the rules act during that
 * call. adjustToScreen is tested separately, with the shared multiplier written by hand or left at
 * 0.
 */
#include <gtest/gtest.h>

#include "platform/engine/World.h"
#include "platform/engine/components/Camera.h"
#include "platform/engine/components/RectTransform.h"
#include "ui/layout/AdjustToScreen.h"
#include "ui/layout/LayoutComponents.h"
#include "ui/layout/UIResolutionSet.h"

using namespace rq;

namespace {

// Provides the tagged camera that the layout looks up, with its aspect set directly so that a test
// need not set a screen size. The camera must exist before Layout runs, or the lookup fails.
struct LayoutWorld {
    World w;
    Camera* camera = nullptr;
    explicit LayoutWorld(float aspect, bool orthographic = true) {
        RegisterLayoutComponents(w.types());
        Object& cam = w.CreateObject("UICamera");
        cam.SetTag("MainCamera");
        camera = cam.AddComponent<Camera>();
        camera->orthographic = orthographic;
        camera->SetAspect(aspect);
    }
    // Returns the component after its layout has been computed, so callers can check results
    // without running a frame.
    UIResolutionSet& Layout(Vector2 reference, std::vector<ObjectCustom> rules = {}) {
        // Set up while inactive: the layout is computed when the object first becomes active.
        Object& o = w.CreateObject("Layout");
        o.SetActive(false);
        auto* set = o.AddComponent<UIResolutionSet>();
        set->DefaultRes = reference;
        set->UIObjects = std::move(rules);
        o.SetActive(true);
        return *set;
    }
    // Searches the whole log of this world for a fragment. It cannot tell which layout wrote the
    // line, so each failure case uses its own world.
    bool Logged(const std::string& part) {
        for (const Log::Line& l : w.log().lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
};

// The factor m is subtracted from the multiplier: 0 applies the multiplier in full, while the
// multiplier less 1 leaves the axis unchanged.
ObjectCustom Rule(Object& o, TransformProperty p, Direction d, float m) {
    ObjectCustom r;
    r.MainObject = Ref<Object>(&o);
    r.transformPropery = p;
    r.direction = d;
    r.Multiply = m;
    return r;
}

TEST(UIResolutionSet, RatiosRoundToThreeDecimalsAndGiveTheMultiplier) {
    LayoutWorld lw(2160.f / 1080.f);
    UIResolutionSet& set = lw.Layout({1280.f, 720.f});
    // 1280 / 720 is 1.7777..., which becomes 1.778 at three decimals. The multiplier is then 2 /
    // 1.778, about 1.1249.
    EXPECT_FLOAT_EQ(set.defaultAspectRatio, 1.778f);
    EXPECT_FLOAT_EQ(set.currentAspectRatio, 2.f);
    EXPECT_NEAR(UIResolutionSet::Shared(lw.w).Multiplier, 1.1249f, 1e-4f);
    EXPECT_FALSE(UIResolutionSet::Shared(lw.w).isDefaultResolution);
    // The orthographic size is half the height of the view, hence the factor of 2. The width
    // follows from the aspect ratio of 2.
    EXPECT_FLOAT_EQ(set.screenHeight, 2.f * lw.camera->orthographicSize);
    EXPECT_FLOAT_EQ(set.screenWidth, set.screenHeight * 2.f);

    // 1.7781 rounds to the reference: nothing moves.
    LayoutWorld same(1.7781f);
    Object& o = same.w.CreateObject("Panel");
    o.transform().SetPosition({2.f, 3.f, 5.f});
    // With factor 0 the rule would move the panel for a multiplier other than 1, so an unchanged
    // position shows that no scaling took place.
    same.Layout({1280.f, 720.f}, {Rule(o, TransformProperty::POSITION, Direction::XY, 0.f)});
    EXPECT_TRUE(UIResolutionSet::Shared(same.w).isDefaultResolution);
    EXPECT_FLOAT_EQ(UIResolutionSet::Shared(same.w).Multiplier, 1.f);
    EXPECT_EQ(o.transform().position(), Vector3(2.f, 3.f, 5.f));
}

// Each named axis becomes start * (M - m), and the other axes keep their value. With M 1.2 and m
// 0, x goes from 2 to 2.4; with m 0.2 the scale is 1 and nothing moves; with m equal to M the axis
// drops to 0. Rotation scales the Euler angle in degrees, so 90 * 1.5 gives 135.
TEST(UIResolutionSet, RulesScaleEachAxisByTheMultiplierLessTheirFactor) {
    struct Case {
        TransformProperty property;
        Direction direction;
        float M, m;
        Vector3 start, expected;
    };
    const Case cases[] = {
        {TransformProperty::POSITION, Direction::XY, 1.2f, 0.2f, {2, 3, 5}, {2, 3, 5}},
        {TransformProperty::POSITION, Direction::XY, 1.2f, 0.f, {2, 3, 5}, {2.4f, 3.6f, 5}},
        {TransformProperty::POSITION, Direction::XYZ, 1.2f, 0.f, {2, 3, 5}, {2.4f, 3.6f, 6}},
        {TransformProperty::POSITION, Direction::Z, 1.2f, 1.2f, {2, 3, 5}, {2, 3, 0}},
        {TransformProperty::ROTATION, Direction::Y, 1.5f, 0.5f, {0, 90, 0}, {0, 90, 0}},
        {TransformProperty::ROTATION, Direction::Y, 1.5f, 0.f, {0, 90, 0}, {0, 135, 0}},
        {TransformProperty::SCALE, Direction::XZ, 1.5f, 0.f, {1, 1, 2}, {1.5f, 1, 3}},
    };
    for (const Case& c : cases) {
        LayoutWorld lw(c.M);  // reference 1:1, so the multiplier is the camera's aspect
        Object& o = lw.w.CreateObject("Thing");
        Transform& t = o.transform();
        // The start value goes only to the property under test, and it has to be set before Layout
        // applies the rule.
        if (c.property == TransformProperty::POSITION) t.SetPosition(c.start);
        if (c.property == TransformProperty::ROTATION) t.SetLocalEulerAngles(c.start);
        if (c.property == TransformProperty::SCALE) t.SetLocalScale(c.start);
        lw.Layout({100.f, 100.f}, {Rule(o, c.property, c.direction, c.m)});
        const Vector3 got = c.property == TransformProperty::POSITION   ? t.position()
                            : c.property == TransformProperty::ROTATION ? t.localEulerAngles()
                                                                        : t.localScale();
        // Differences such as 1.2f - 0.2f are not exact in floating point, so the axes are
        // compared with a tolerance.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-3f) << int(c.property) << " axis " << i;
    }
}

// The HUD's left-hand bars at the four screen shapes players have: anchored to the left edge,
// they stay inside the screen, while a rule keeps the centred panel's offset in proportion.
TEST(UIResolutionSet, FourAspectRatiosKeepWidgetsOnScreen) {
    struct Case {
        const char* shape;
        float aspect;
        float multiplier;
    };
    // The multipliers are the rounded aspect over 1.778. For 4:3 that is 1.333 / 1.778, about
    // 0.7497, so the table's 0.75 needs the tolerance used below.
    const Case cases[] = {
        {"4:3", 4.f / 3.f, 0.75f}, {"16:9", 16.f / 9.f, 1.f}, {"18:9", 2.f, 1.1249f}, {"21:9", 21.f / 9.f, 1.3124f}};
    for (const Case& c : cases) {
        LayoutWorld lw(c.aspect);
        // The screen has to match the camera's aspect. Its height equals the reference height, and
        // the canvas matches height, so one canvas unit is one pixel at all four shapes.
        lw.w.input().SetScreenSize({720.f * c.aspect, 720.f});
        Object& canvasObject = lw.w.CreateObject("Canvas");
        auto* canvas = canvasObject.AddComponent<Canvas>();
        canvas->referenceResolution = {1280.f, 720.f};
        canvas->matchWidthOrHeight = 1.f;
        Object& panel = lw.w.CreateObject("Panel");
        panel.transform().SetParent(&canvasObject.transform(), false);
        auto* rect = panel.AddComponent<RectTransform>();
        // At 4:3 the screen is 960 wide. Left at 400 from the centre, the panel would end at 480 +
        // 400 + 100 = 980, outside the screen; scaled to about 300 it ends near 880.
        rect->anchoredPosition = {400.f, 0.f};
        rect->sizeDelta = {200.f, 100.f};
        lw.Layout({1280.f, 720.f}, {Rule(panel, TransformProperty::POSITION, Direction::X, 0.f)});
        EXPECT_NEAR(UIResolutionSet::Shared(lw.w).Multiplier, c.multiplier, 2e-3f) << c.shape;
        EXPECT_NEAR(rect->anchoredPosition.x, 400.f * c.multiplier, 1.f) << c.shape;
        const Rect screen = rect->ScreenRect();
        EXPECT_GE(screen.x, 0.f) << c.shape;
        EXPECT_LE(screen.xMax(), 720.f * c.aspect + 0.5f) << c.shape;
    }
}

// In all three setups no usable ratio exists, so the layout logs the reason. The multiplier stays
// at 0 in the first two, the value adjustToScreen takes as not yet known.
TEST(UIResolutionSet, MissingOrWrongCamerasAndAZeroReferenceChangeNothing) {
    {
        LayoutWorld lw(2.f);
        // A reference height of 0 would mean dividing by zero when the reference ratio is
        // computed.
        lw.Layout({1280.f, 0.f});
        EXPECT_TRUE(lw.Logged("has no aspect ratio"));
        EXPECT_EQ(UIResolutionSet::Shared(lw.w).Multiplier, 0.f);
    }
    {
        LayoutWorld lw(2.f, false);
        lw.Layout({1280.f, 720.f});
        EXPECT_TRUE(lw.Logged("It works for only OrthoGraphic Cameras"));
        EXPECT_EQ(UIResolutionSet::Shared(lw.w).Multiplier, 0.f);
    }
    {
        World w;
        RegisterLayoutComponents(w.types());
        // The object is already active, so the layout runs as soon as the component is added and
        // the message is there without a frame.
        w.CreateObject("Layout").AddComponent<UIResolutionSet>();
        bool logged = false;
        for (const Log::Line& l : w.log().lines())
            logged = logged || l.text == "No Camera found with the tag MainCamera";
        EXPECT_TRUE(logged);
        EXPECT_FALSE(UIResolutionSet::Shared(w).isDefaultResolution);
    }
}

// The multiplier affects only x of the position: 3 becomes 6 while y and z stay. ShouldScale
// widens x alone and scalexy scales x and y; with both set, ShouldScale wins and y stays 1.
TEST(AdjustToScreen, MovesAndScalesByTheMultiplierOnlyOnceItIsKnown) {
    struct Case {
        bool ShouldScale, scalexy;
        Vector3 scale;
    };
    const Case cases[] = {
        {false, false, {1, 1, 1}}, {true, false, {2, 1, 1}}, {false, true, {2, 2, 1}}, {true, true, {2, 1, 1}}};
    for (const Case& c : cases) {
        World w;
        RegisterLayoutComponents(w.types());
        UIResolutionSet::Shared(w).Multiplier = 2.f;
        Object& o = w.CreateObject("Sprite");
        o.transform().SetPosition({3.f, 4.f, 5.f});
        auto* fit = o.AddComponent<adjustToScreen>();
        // The flags are set after the component is added but before the first frame, and they
        // still count, because the adjustment happens during the step.
        fit->ShouldScale = c.ShouldScale;
        fit->scalexy = c.scalexy;
        w.Step();
        EXPECT_EQ(o.transform().position(), Vector3(6.f, 4.f, 5.f));
        EXPECT_EQ(o.transform().localScale(), c.scale);
    }
    // Before any scene computed the multiplier it is 0: the object keeps its layout.
    World w;
    RegisterLayoutComponents(w.types());
    Object& o = w.CreateObject("Sprite");
    o.transform().SetPosition({3.f, 4.f, 5.f});
    // With scalexy on, applying a multiplier of 0 would collapse the sprite to no size and pull x
    // to 0, so both checks below would notice it.
    o.AddComponent<adjustToScreen>()->scalexy = true;
    w.Step();
    EXPECT_EQ(o.transform().position(), Vector3(3.f, 4.f, 5.f));
    EXPECT_EQ(o.transform().localScale(), Vector3(1.f));
}

}  // namespace
