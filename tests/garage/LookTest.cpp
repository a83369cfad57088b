// Dressing cars: the tuning loader from the saved choices, random tuning, random paint and neon,
// the colour picker and its loader.
#include "garage/ColorPicker.h"
#include "garage/RandomLook.h"
#include "garage/TuningLoader.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/Renderers.h"
#include "platform/kit/CarColorLoader.h"
#include "platform/kit/PaintLook.h"
#include "tests/garage/GarageWorld.h"

namespace rq::test {
namespace {

// A car of parts built in code: `sizes` alternatives per category (wheel sets last).
struct PartCar {
    TuningCars parts;
    // Indexed by category: 0 front bumper, 1 rear bumper, 2 side skirt, 3 hood, 4 roof, 5 spoiler,
    // 6 wheels. The stored and expected arrays in the tests below use the same order.
    std::vector<Object*> objects[7];

    PartCar(World& w, const std::string& name, std::array<int, 7> sizes) {
        // Objects are recorded in the order they enter the part lists, so an index reported by
        // Shown is also the index of the alternative in TuningCars.
        auto part = [&](int category, int i) {
            Object& o = w.CreateObject(name + "/" + std::to_string(category) + "/" + std::to_string(i));
            objects[category].push_back(&o);
            return Ref<Object>(&o);
        };
        for (int i = 0; i < sizes[0]; ++i) parts.FrontBumpers.push_back({part(0, i)});
        for (int i = 0; i < sizes[1]; ++i) parts.RearBumpers.push_back({part(1, i)});
        for (int i = 0; i < sizes[2]; ++i) parts.SideSkirts.push_back({part(2, i)});
        for (int i = 0; i < sizes[3]; ++i) parts.Hoods.push_back({part(3, i)});
        for (int i = 0; i < sizes[4]; ++i) parts.Roofs.push_back({part(4, i)});
        for (int i = 0; i < sizes[5]; ++i) parts.spoilers.push_back({part(5, i)});
        for (int i = 0; i < sizes[6]; ++i) {
            // Only this first wheel of a set is recorded, so Shown judges a whole set by it; the
            // other three exist to fill the entry.
            Ref<Object> fr = part(6, i);
            Object& rr = w.CreateObject(name + "/rr");
            Object& fl = w.CreateObject(name + "/fl");
            Object& rl = w.CreateObject(name + "/rl");
            parts.Wheels.push_back({fr, Ref<Object>(&rr), Ref<Object>(&fl), Ref<Object>(&rl)});
        }
    }
    // The shown alternative per category: its index, -1 for none, -2 for several.
    std::array<int, 7> Shown() const {
        std::array<int, 7> out{};
        for (int c = 0; c < 7; ++c) {
            out[c] = -1;
            // The first active object replaces -1 with its index and a further one turns it into
            // -2, which then stays: objects 0 and 2 active give -1, 0, -2.
            for (size_t i = 0; i < objects[c].size(); ++i)
                if (objects[c][i]->activeSelf()) out[c] = out[c] == -1 ? static_cast<int>(i) : -2;
        }
        return out;
    }
};

class Looks : public ::testing::Test {
protected:
    explicit Looks(uint64_t seed = 12345) : w(GarageOptions(seed)) { RegisterAll(w); }
    World w;
};

TEST_F(Looks, TheTuningLoaderShowsTheStoredChoiceOfItsOwnCar) {
    struct Case {
        const char* name;
        std::array<int, 7> stored;  // -1: key absent
        std::array<int, 7> shown;
    } cases[] = {
        {"nothing stored", {-1, -1, -1, -1, -1, -1, -1}, {0, 0, 0, 0, 0, 0, 0}},
        {"every category", {1, 2, 0, 1, 1, 0, 2}, {1, 2, 0, 1, 1, 0, 2}},
        {"past the end and negative", {5, -3, 0, 9, 0, 0, 3}, {0, 0, 0, 0, 0, 0, 0}},
    };
    // In category order. The key is the car number followed by the word, for example
    // "4HoodSelected".
    const char* words[7] = {"FrontBumperSelected", "RearBumperSelected", "SideSkirtSelected", "HoodSelected",
                            "RoofSelected",        "SpoilerSelected",    "WheelSelected"};
    for (const Case& c : cases) {
        World world(GarageOptions());
        RegisterAll(world);
        for (int i = 0; i < 7; ++i) {
            // Since -1 means an absent key here, the negative case has to use another value, -3.
            if (c.stored[i] >= 0 || c.stored[i] < -1) world.Prefs().SetInt(std::string("4") + words[i], c.stored[i]);
            // A loader that read car 5's keys would show alternative 1 wherever there are two or
            // more, which the "nothing stored" row would catch.
            world.Prefs().SetInt(std::string("5") + words[i], 1);  // another car's choice
        }
        // Activation is held back until the parts and the car number are set, so the loader does
        // not start with empty fields.
        world.SuspendActivation();
        // For the third case, 5 is past the 2 front bumpers, 9 past the 2 hoods, and 3 is the
        // first index past the 3 wheel sets; each falls back to alternative 0.
        PartCar car(world, "car", {2, 3, 1, 2, 2, 1, 3});  // the side skirt and spoiler have one choice
        auto* loader = world.CreateObject("Car").AddComponent<TuningLoader>();
        loader->TuningCar = car.parts;
        loader->CarNumber = 4;
        world.ResumeActivation();
        world.Step();
        EXPECT_EQ(car.Shown(), c.shown) << c.name;
    }
}

TEST_F(Looks, AnEmptyCategoryShowsNothingAndTheOthersStillDress) {
    w.SuspendActivation();
    PartCar car(w, "car", {0, 2, 2, 2, 0, 2, 0});
    w.CreateObject("Car").AddComponent<TuningLoader>()->TuningCar = car.parts;
    w.ResumeActivation();
    w.Step();
    // The -1 entries are the categories without objects: front bumpers, roofs and wheels. The 0
    // entries after them prove that an empty list does not stop the dressing of later categories.
    EXPECT_EQ(car.Shown(), (std::array<int, 7>{-1, 0, 0, 0, -1, 0, -1}));
}

// Draws every car of a small street and returns what each shows.
std::vector<std::array<int, 7>> DrawStreet(uint64_t seed, int cars) {
    // A new world per call starts the random source again from the seed, which is what lets two
    // calls with the same seed be compared.
    World w(GarageOptions(seed));
    RegisterAll(w);
    w.SuspendActivation();
    std::vector<std::unique_ptr<PartCar>> street;
    for (int i = 0; i < cars; ++i) {
        street.push_back(
            std::make_unique<PartCar>(w, "car" + std::to_string(i), std::array<int, 7>{4, 4, 4, 4, 4, 1, 4}));
        w.CreateObject("Car").AddComponent<RandomTuning>()->TuningCar = street.back()->parts;
    }
    w.ResumeActivation();
    w.Step();
    std::vector<std::array<int, 7>> out;
    for (auto& c : street) out.push_back(c->Shown());
    return out;
}

TEST_F(Looks, ASeededRandomTuningRepeatsAndCarsDrawApart) {
    auto first = DrawStreet(77, 6);
    EXPECT_EQ(first, DrawStreet(77, 6));
    bool someDiffer = false;
    for (const auto& car : first) {
        EXPECT_EQ(car[5], 0);  // a single spoiler is always the one
        // At least 0 rules out both -1 and -2, so exactly one alternative is shown in each
        // category.
        for (int c = 0; c < 7; ++c) EXPECT_GE(car[c], 0);
        // The first car equals itself, so a later one has to differ. One difference is enough, as
        // two cars may draw the same parts by chance.
        someDiffer = someDiffer || car != first.front();
    }
    EXPECT_TRUE(someDiffer);
}

// A car body sharing one paint material asset with every other car.
Renderer& Body(World& w, const std::string& name, const std::shared_ptr<Material>& paint) {
    Object& o = w.CreateObject(name);
    auto* r = o.AddComponent<MeshRenderer>();
    // The renderer gets the caller's pointer and not a copy, so a write to the shared asset would
    // show on the other bodies and in the test's own pointer.
    r->sharedMaterials = {paint};
    return *r;
}

TEST_F(Looks, RandomGlowShowsOnlyOnAPaintMadeToGlow) {
    auto glowing = std::make_shared<Material>();
    // A non-black emission marks this paint as glowing; the plain paint in the next test has none,
    // and there the drawn glow must stay off the material.
    glowing->SetColor(kEmissionProperty, Color(0.1f, 0.1f, 0.1f, 1.f));
    auto* c = Body(w, "glowing", glowing).object().AddComponent<RandomColor>();
    w.Step();
    ASSERT_TRUE(c->CarMaterial);
    EXPECT_EQ(c->CarMaterial->GetColor(kEmissionProperty), c->EmitColor);
}

TEST_F(Looks, RandomPaintStaysInRangeAndRecolouringOneCarLeavesTheOthers) {
    auto paint = std::make_shared<Material>();
    paint->SetColor(kColorProperty, Color(0.2f, 0.3f, 0.4f, 1.f));
    auto livery = std::make_shared<Texture>();
    w.SuspendActivation();
    std::vector<RandomColor*> cars;
    for (int i = 0; i < 20; ++i) {
        Renderer& r = Body(w, "car" + std::to_string(i), paint);
        auto* c = r.object().AddComponent<RandomColor>();
        // With a single livery the only valid index is 0, so the drawn index and texture can be
        // checked exactly.
        c->LiveryTexture = {livery};
        cars.push_back(c);
    }
    // This body shares the paint but has no RandomColor, so it shows whether recolouring the
    // others leaks through the asset.
    Renderer& plain = Body(w, "plain", paint);
    w.ResumeActivation();
    w.Step();
    for (RandomColor* c : cars) {
        EXPECT_GE(c->gloss, 0.4f);
        EXPECT_LE(c->gloss, 1.f);
        EXPECT_EQ(c->EmitColor.a, 1.5f);
        EXPECT_LE(c->EmitColor.r, 1.5f);
        EXPECT_EQ(c->LiveryIndex, 0);
        ASSERT_TRUE(c->CarMaterial);
        EXPECT_EQ(c->CarMaterial->GetColor(kColorProperty), c->color);
        EXPECT_EQ(c->CarMaterial->GetFloat(kGlossProperty), c->gloss);
        // A body paint that does not glow keeps its colour: the drawn glow is not added.
        EXPECT_EQ(c->CarMaterial->GetColor(kEmissionProperty), Color::Black()) << "a plain paint glowing";
        EXPECT_EQ(c->CarMaterial->GetTexture(kMainTexProperty), livery);
    }
    // Both cars draw from the world's one source, so equal colours here would mean that they had
    // received the same draw.
    EXPECT_NE(cars[0]->color, cars[1]->color);
    // The asset keeps its colour and the plain body still points to it, so the drawn colours must
    // live in materials of the cars' own.
    EXPECT_EQ(paint->GetColor(kColorProperty), Color(0.2f, 0.3f, 0.4f, 1.f));
    EXPECT_EQ(plain.sharedMaterial(), paint);
}

// One car with its own look seed in a world whose shared source started at `worldSeed`.
struct SeededLook {
    std::array<int, 7> parts;
    Color paint, neon;
};
// Builds the same objects in the same order on each call, so two results can differ only through
// the two seeds.
SeededLook DrawSeeded(uint64_t worldSeed, int lookSeed) {
    World w(GarageOptions(worldSeed));
    RegisterAll(w);
    w.SuspendActivation();
    PartCar car(w, "car", {3, 3, 3, 3, 3, 3, 3});
    auto* tuning = w.CreateObject("Car").AddComponent<RandomTuning>();
    tuning->TuningCar = car.parts;
    // Tuning, paint and neon all receive the same look seed. The caller still expects paint and
    // neon to differ, so they must not take the same colour from that seed.
    tuning->seed = lookSeed;
    Object& body = w.CreateObject("Body");
    body.AddComponent<MeshRenderer>()->sharedMaterials = {std::make_shared<Material>()};
    auto* paint = body.AddComponent<RandomColor>();
    paint->seed = lookSeed;
    Object& glow = w.CreateObject("Neon");
    glow.AddComponent<Projector>();
    auto* neon = glow.AddComponent<RandomNeonColor>();
    neon->seed = lookSeed;
    w.ResumeActivation();
    w.Step();
    return {car.Shown(), paint->color, neon->color};
}

TEST_F(Looks, AnOwnSeedGivesTheSameLookWhateverTheWorldDrewAndSeedsDiffer) {
    // In the first row the worlds start at 1 and 2 but both looks use seed 5, so a component that
    // still drew from the shared source would break the match. In the third row seed 0 makes the
    // world seeds count.
    struct Case {
        uint64_t worldA, worldB;
        int seedA, seedB;
        bool same;
    } cases[] = {
        {1, 2, 5, 5, true},   // a map's parked car looks the same on every visit
        {1, 1, 5, 6, false},  // and unlike its neighbour
        {1, 2, 0, 0, false},  // seed 0 draws from the world's shared source
        {3, 3, 0, 0, true},
    };
    for (const Case& c : cases) {
        const SeededLook a = DrawSeeded(c.worldA, c.seedA), b = DrawSeeded(c.worldB, c.seedB);
        // Comparing the equality with the expected flag checks both directions: equal looks where
        // same is true, different ones where it is false.
        EXPECT_EQ(a.paint == b.paint, c.same) << c.seedA << " / " << c.seedB;
        EXPECT_EQ(a.neon == b.neon, c.same) << c.seedA << " / " << c.seedB;
        // Parts are compared only for equal looks: with 3 alternatives in 7 categories there are
        // 2187 outfits, so different seeds could still land on the same one.
        if (c.same) {
            EXPECT_EQ(a.parts, b.parts);
        }
        EXPECT_NE(a.paint, a.neon) << "paint and neon of one car draw apart";
    }
}

// A follower earlier in the scene than its controller still wears the controller's drawn look.
TEST_F(Looks, AFollowerBeforeItsControllerCopiesTheDrawnLook) {
    auto paint = std::make_shared<Material>();
    w.SuspendActivation();
    // Created before the lead, so a follower that simply copied fields at its own start could read
    // values not yet drawn.
    auto* follower = Body(w, "door", paint).object().AddComponent<RandomColor>();
    auto* lead = Body(w, "body", paint).object().AddComponent<RandomColor>();
    follower->Controller = false;
    follower->script = Ref<RandomColor>(lead);
    w.ResumeActivation();
    w.Step();
    EXPECT_TRUE(lead->drawn());
    EXPECT_EQ(follower->color, lead->color);
    EXPECT_EQ(follower->metal, lead->metal);
    EXPECT_EQ(follower->gloss, lead->gloss);
    EXPECT_EQ(follower->EmitColor, lead->EmitColor);
    EXPECT_EQ(follower->CarMaterial->GetColor(kColorProperty), lead->CarMaterial->GetColor(kColorProperty));
    EXPECT_GE(lead->gloss, 0.4f);  // a real draw, not the never-drawn zero
}

TEST_F(Looks, RandomNeonGivesTheProjectorItsOwnMaterial) {
    auto tex = std::make_shared<Texture>();
    w.SuspendActivation();
    Object& o = w.CreateObject("Neon");
    o.AddComponent<Projector>();
    auto* neon = o.AddComponent<RandomNeonColor>();
    neon->texture = tex;
    neon->shader = "Projector/Light";
    w.ResumeActivation();
    w.Step();
    Projector* p = o.GetComponent<Projector>();
    ASSERT_TRUE(p->material);
    // The projector and NeonMat must be one and the same material, otherwise later changes to
    // NeonMat would not reach the light.
    EXPECT_EQ(p->material, neon->NeonMat);
    EXPECT_EQ(p->material->shader, "Projector/Light");
    EXPECT_EQ(p->material->GetColor("_Color"), neon->color);
    // The one texture field fills both the shadow and the falloff slot.
    EXPECT_EQ(p->material->GetTexture("_ShadowTex"), tex);
    EXPECT_EQ(p->material->GetTexture("_FalloffTex"), tex);
}

using Paint = GarageWorld;

TEST_F(Paint, AColourChoiceGoesToTheCurrentCarAndRepaintsIt) {
    Load();
    // Written after Load, because loading sets the key to 2. The stored colour then goes to
    // "CarColor0" while the repaint still goes to the car on show, Car2.
    prefs().SetInt("CarID", 0);  // the garage's car selection wrote car 2; a fresh install reads 0
    auto& picker = On<ColorPicker>("Picker");
    picker.SetColor(1);
    EXPECT_EQ(prefs().GetInt("CarColor0"), 1);
    auto paint = On<CarColorLoader>("Car2").PaintMaterial();
    EXPECT_EQ(paint->GetColor(kColorProperty), Color(1, 0, 0, 1));
    // Car3Body still has the factory grey, so the red did not reach the hidden car.
    EXPECT_EQ(On<Renderer>("Car3Body").sharedMaterial()->GetColor(kColorProperty), Color(0.5f, 0.5f, 0.5f, 1));
    picker.SetColor(7);  // no such button colour: nothing stored
    EXPECT_EQ(prefs().GetInt("CarColor0"), 1);
}

TEST_F(Paint, AChoiceSurvivesAReloadWhetherColourOrTexture) {
    Load();
    EXPECT_EQ(prefs().GetInt("CarID"), 2);
    auto& picker = On<ColorPicker>("Picker");
    picker.SetTexture(0);
    // The stored 0 could equally be colour 0, so the index alone cannot tell the loader which kind
    // was chosen; the reload below has to restore a texture.
    EXPECT_EQ(prefs().GetInt("CarColor2"), 0);  // the key both kinds share
    std::string error;
    ASSERT_TRUE(w.scenes().LoadNow("Garage", error)) << error;
    w.Step();
    auto paint = On<CarColorLoader>("Car2").PaintMaterial();
    ASSERT_TRUE(paint->GetTexture(kMainTexProperty));
    // The width identifies the picture that was loaded.
    EXPECT_EQ(paint->GetTexture(kMainTexProperty)->width, 4);

    // The picker is looked up again after the reload instead of using the reference taken from the
    // earlier scene.
    On<ColorPicker>("Picker").SetColor(2);
    ASSERT_TRUE(w.scenes().LoadNow("Garage", error)) << error;
    w.Step();
    paint = On<CarColorLoader>("Car2").PaintMaterial();
    EXPECT_EQ(paint->GetColor(kColorProperty), Color(0, 0, 1, 1));
    // Going back to a colour must also drop the texture, or the old picture would return with the
    // next load.
    EXPECT_FALSE(paint->GetTexture(kMainTexProperty));
}

TEST_F(Paint, ANeverPaintedCarKeepsItsFactoryPaint) {
    Load();
    // Nothing has stored "CarColor2" here, so the loader must leave the material alone and not
    // treat the missing key as colour 0, which is white.
    EXPECT_EQ(On<Renderer>("Car2Body").sharedMaterial()->GetColor(kColorProperty), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(Paint, AStoredColourPastTheLoadersListPaintsColourZero) {
    // Stored before Load so that the value is already there when the colour loader starts; 40 is
    // past its list, which gives colour 0, white.
    prefs().SetInt("CarColor2", 40);
    Load();
    EXPECT_EQ(On<CarColorLoader>("Car2").PaintMaterial()->GetColor(kColorProperty), Color(1, 1, 1, 1));
}

}  // namespace
}  // namespace rq::test
