#pragma once
// Random looks for cars whose look is stored nowhere (traffic, parked cars): one alternative per
// category and a wheel set, a paint with gloss, metalness, glow and livery, and a neon colour.
// Each is drawn once, when the component first becomes active, from the world's random source.

#include <memory>
#include <string>
#include <vector>

#include "garage/TuningCars.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"

namespace rq {

class Renderer;
class Projector;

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

    static void Reflect(TypeInfo<RandomTuning>& t);

protected:
    void Start() override;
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
};

class RandomNeonColor : public Behaviour {
public:
    Ref<Projector> projector;
    std::string shader;
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Material> NeonMat;
    Color color = Color::White();

    static void Reflect(TypeInfo<RandomNeonColor>& t);

protected:
    void Start() override;
};

}  // namespace rq
