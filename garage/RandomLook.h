#pragma once
// Random looks for cars whose look is stored nowhere (traffic, parked cars): one alternative per
// category and a wheel set, a paint with gloss, metalness, glow and livery, and a neon colour.
// Each is drawn once, when the component first becomes active, from the world's random source;
// a `seed` other than 0 draws from a source of the component's own instead, so a map's parked
// cars look the same on every visit and still differ from each other.

#include <memory>
#include <string>
#include <vector>

#include "garage/TuningCars.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Random.h"

namespace rq {

class Renderer;
class Projector;

// The random source of a look: the world's shared one, or one seeded for this look alone.
class LookSource {
public:
    Random& For(World& world, int seed, std::uint64_t salt);

private:
    Random own_;
    bool seeded_ = false;
};

class RandomTuning : public Behaviour {
public:
    TuningCars TuningCar;
    int CarNumber = 0;  // a label; the draw does not use it
    int FrontBumperSelected = 0;
    int RearBumperSelected = 0;
    int SideSkirtSelected = 0;
    int HoodSelected = 0;
    int RoofSelected = 0;
    int SpoilerSelected = 0;
    int WheelSelected = 0;
    int seed = 0;  // 0: the world's random source

    static void Reflect(TypeInfo<RandomTuning>& t);

protected:
    void Start() override;

private:
    LookSource source_;
};

class RandomColor : public Behaviour {
public:
    bool Controller = true;  // false: copies the look of `script`
    int MatIndex = 0;
    Ref<Renderer> CarRender;
    Ref<RandomColor> script;
    std::shared_ptr<Material> CarMaterial;
    std::string shader;
    std::shared_ptr<Texture> texture;
    std::vector<std::shared_ptr<Texture>> LiveryTexture;
    Color color = Color::White();
    float metal = 0.f;
    float gloss = 0.f;
    Color EmitColor = Color::Black();
    int LiveryIndex = 0;
    int seed = 0;  // 0: the world's random source

    // A controller draws its look once; a follower that starts first asks for it, so it never
    // copies a look that was not drawn yet.
    void EnsureDrawn();
    bool drawn() const { return drawn_; }

    static void Reflect(TypeInfo<RandomColor>& t);

protected:
    void Start() override;

private:
    void Draw();
    bool drawn_ = false;
    LookSource source_;
};

class RandomNeonColor : public Behaviour {
public:
    Ref<Projector> projector;
    std::string shader;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> NeonMat;
    Color color = Color::White();
    int seed = 0;  // 0: the world's random source

    static void Reflect(TypeInfo<RandomNeonColor>& t);

protected:
    void Start() override;

private:
    LookSource source_;
};

}  // namespace rq
