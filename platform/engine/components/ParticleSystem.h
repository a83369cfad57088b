#pragma once
// A particle effect (dust, exhaust smoke, sparks). Headless runs keep its playing state and a
// plain CPU simulation of the particles, advanced with the animation step, that a renderer
// draws as camera-facing quads.

#include <random>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace rq {

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position{0.f};  // world
        Vector3 velocity{0.f};
        float age = 0.f;
        float lifetime = 1.f;
        float size = 1.f;
        Color color = Color::White();
    };

    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.f;       // seconds of emission of one cycle
    float emissionRate = 10.f;  // particles per second
    float startLifetime = 5.f;
    float startSpeed = 5.f;
    float startSize = 1.f;
    Color startColor = Color::White();
    float gravityModifier = 0.f;
    float shapeAngle = 25.f;  // emission cone around the object's +Z, degrees
    int maxParticles = 1000;

    void Play();
    // Stops emitting; the particles alive fade out on their own.
    void Stop();
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    void Simulate(float dt);

    static void Reflect(TypeInfo<ParticleSystem>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.f;
    float emitDebt_ = 0.f;
    // Its own random source, so effects never shift the game's random draws.
    std::minstd_rand random_{12345u};
};

}  // namespace rq
