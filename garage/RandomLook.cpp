/*
 * Draws a random body kit, paint and neon colour and puts each on the car when its component
 * starts. All three take their numbers from LookSource, which hands out either the world's shared
 * generator or one seeded for that component. Paint splits the work: EnsureDrawn can fill in a
 * controller's values before that controller has started, followers copy them, and each component
 * then paints its own material in Start.
 */
#include "garage/RandomLook.h"

#include "platform/engine/WorldLog.h"
#include "platform/engine/WorldRandom.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/Renderers.h"
#include "platform/kit/PaintLook.h"

namespace rq {

Random& LookSource::For(World& world, int seed, std::uint64_t salt) {
    if (seed == 0) return RandomOf(world);
    // Seeding happens on the first call only, so later calls continue the sequence instead of
    // repeating its first number. The seed and salt of later calls are ignored. The cast through
    // 32 bits keeps a negative seed from being sign-extended: -1 becomes 4294967295.
    if (!seeded_) {
        // Tuning, paint and neon of one car take the same seed; the salt keeps their draws apart.
        own_.Seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) * 0x9e3779b97f4a7c15ull + salt);
        seeded_ = true;
    }
    return own_;
}

void RandomTuning::Start() {
    const TuningChoice counts = TuningCounts(TuningCar);
    // The order of these pointers must match the order of TuningChoice::index, because slot i
    // takes its count from counts.index[i] and its result goes to choice.index[i]. Swapping two
    // would record a choice under the wrong category.
    int* fields[7] = {&FrontBumperSelected, &RearBumperSelected, &SideSkirtSelected, &HoodSelected,
                      &RoofSelected,        &SpoilerSelected,    &WheelSelected};
    TuningChoice choice;
    for (int i = 0; i < 7; ++i) {
        *fields[i] = source_.For(world(), seed, 1).Range(0, counts.index[i]);  // 0 for an empty list
        choice.index[i] = *fields[i];
    }
    DressCar(TuningCar, choice, LogOf(world()), "random tuning on '" + object().name() + "'");
}

void RandomTuning::Reflect(TypeInfo<RandomTuning>& t) {
    t.Base<Behaviour>()
        .Field("TuningCar", &RandomTuning::TuningCar)
        .Field("CarNumber", &RandomTuning::CarNumber)
        .Field("FrontBumperSelected", &RandomTuning::FrontBumperSelected)
        .Field("RearBumperSelected", &RandomTuning::RearBumperSelected)
        .Field("SideSkirtSelected", &RandomTuning::SideSkirtSelected)
        .Field("HoodSelected", &RandomTuning::HoodSelected)
        .Field("RoofSelected", &RandomTuning::RoofSelected)
        .Field("SpoilerSelected", &RandomTuning::SpoilerSelected)
        .Field("WheelSelected", &RandomTuning::WheelSelected)
        .Field("seed", &RandomTuning::seed);
}

// The order of the draws is part of a seeded look: adding, removing or swapping one changes the
// values drawn after it.
void RandomColor::Draw() {
    Random& r = source_.For(world(), seed, 2);
    // Drawn into named values first, since C++ does not fix the order in which function arguments
    // are evaluated, and a seeded colour could then differ between compilers.
    const float red = r.Range(0.f, 1.f), green = r.Range(0.f, 1.f), blue = r.Range(0.f, 1.f);
    color = Color(red, green, blue, 1.f);
    metal = r.Range(0.f, 1.f);
    gloss = r.Range(0.4f, 1.f);
    const float er = r.Range(0.f, 1.f), eg = r.Range(0.f, 1.f), eb = r.Range(0.f, 1.f);
    // Scaled so that the glow can go beyond full brightness: a draw of 0.6 gives 0.9, and a draw
    // of 0.8 gives 1.2.
    EmitColor = Color(er * 1.5f, eg * 1.5f, eb * 1.5f, 1.5f);
    LiveryIndex = r.Range(0, static_cast<int>(LiveryTexture.size()));
}

void RandomColor::EnsureDrawn() {
    if (drawn_) return;
    // Set before the lead is asked, which ends the recursion when two followers name each other:
    // the second call on the same object returns at once. It also keeps the warning below to one
    // per component.
    drawn_ = true;
    if (Controller) {
        Draw();
        return;
    }
    RandomColor* lead = script.get();
    // Without another component to copy from, the look fields keep the values they already have.
    if (!lead || lead == this) {
        LogOf(world()).Warning("random colour on '" + object().name() + "': a follower without a controller");
        return;
    }
    lead->EnsureDrawn();
    color = lead->color;
    metal = lead->metal;
    gloss = lead->gloss;
    EmitColor = lead->EmitColor;
    LiveryIndex = lead->LiveryIndex;
}

void RandomColor::Start() {
    // The renderer of this object; a car model the scene cannot add to names its body instead.
    if (Renderer* own = GetComponent<Renderer>()) CarRender = Ref<Renderer>(own);
    CarMaterial = CarPaintMaterial(CarRender.get(), MatIndex);
    // Comes before the early returns below, so the look is settled even when this object has no
    // material to paint.
    EnsureDrawn();
    if (!Controller && !script) return;  // nothing to copy: the material keeps its own look
    if (!CarMaterial) {
        LogOf(world()).Warning("random colour on '" + object().name() + "': no material in slot " +
                               std::to_string(MatIndex));
        return;
    }
    // The drawn glow shows only on a paint made to glow: added to a plain body paint it would wash
    // every car out to white, whatever its colour.
    const auto own = CarMaterial->colors.find(kEmissionProperty);
    // A material without the emission property counts as black, which makes glows false and keeps
    // the drawn EmitColor out of the look.
    const Color ownGlow = own == CarMaterial->colors.end() ? Color::Black() : own->second;
    const bool glows = ownGlow.r > 0.f || ownGlow.g > 0.f || ownGlow.b > 0.f;
    // The livery starts as null and stays null for an empty list. Otherwise an index of 4 on a
    // follower with 3 textures falls back to texture 0.
    PaintLook look{color, metal, gloss, glows ? EmitColor : ownGlow, nullptr};
    // A follower's own livery list may be shorter than its controller's.
    if (!LiveryTexture.empty())
        look.livery = LiveryTexture[LiveryIndex >= 0 && LiveryIndex < static_cast<int>(LiveryTexture.size())
                                        ? static_cast<size_t>(LiveryIndex)
                                        : 0];
    ApplyPaint(*CarMaterial, look);
}

void RandomColor::Reflect(TypeInfo<RandomColor>& t) {
    t.Base<Behaviour>()
        .Field("Controller", &RandomColor::Controller)
        .Field("MatIndex", &RandomColor::MatIndex)
        .Field("CarRender", &RandomColor::CarRender)
        .Field("script", &RandomColor::script)
        .Field("shader", &RandomColor::shader)
        .Field("texture", &RandomColor::texture)
        .Field("LiveryTexture", &RandomColor::LiveryTexture)
        .Field("color", &RandomColor::color)
        .Field("metal", &RandomColor::metal)
        .Field("gloss", &RandomColor::gloss)
        .Field("EmitColor", &RandomColor::EmitColor)
        .Field("LiveryIndex", &RandomColor::LiveryIndex)
        .Field("seed", &RandomColor::seed);
}

void RandomNeonColor::Start() {
    Projector* p = GetComponent<Projector>();
    projector = Ref<Projector>(p);
    if (!p) {
        LogOf(world()).Warning("random neon on '" + object().name() + "': no projector");
        return;
    }
    // A new material for this projector alone, so the colour set below does not reach others.
    // NeonMat and the projector share it.
    auto m = std::make_shared<Material>();
    if (!shader.empty()) m->shader = shader;
    p->material = m;
    NeonMat = p->material;
    Random& r = source_.For(world(), seed, 3);
    const float red = r.Range(0.f, 1.f), green = r.Range(0.f, 1.f), blue = r.Range(0.f, 1.f);
    color = Color(red, green, blue, 1.f);
    NeonMat->SetColor("_Color", color);
    NeonMat->SetTexture("_ShadowTex", texture);
    NeonMat->SetTexture("_FalloffTex", texture);
}

void RandomNeonColor::Reflect(TypeInfo<RandomNeonColor>& t) {
    t.Base<Behaviour>()
        .Field("projector", &RandomNeonColor::projector)
        .Field("shader", &RandomNeonColor::shader)
        .Field("texture", &RandomNeonColor::texture)
        .Field("color", &RandomNeonColor::color)
        .Field("seed", &RandomNeonColor::seed);
}

}  // namespace rq
