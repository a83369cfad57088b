/*
 * Spawns, moves and retires the particles of one effect on the CPU. Enabling registers the
 * component with the world's AnimationSystem; Simulate then moves and expires the living particles
 * before it emits new ones. Emission runs only while playing, but particles already alive keep
 * moving after Stop. Disabling unregisters the component and drops its particles at once.
 */
#include "platform/engine/components/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/WorldServices.h"
#include "platform/engine/components/Animation.h"

namespace rq {

void ParticleSystem::Play() {
    // Calling this while already playing changes nothing; only a start from the stopped state
    // rewinds the cycle.
    if (!playing_) {
        time_ = 0.f;
        emitDebt_ = 0.f;
    }
    playing_ = true;
}

void ParticleSystem::Stop() { playing_ = false; }

// Particles beyond maxParticles are dropped, not postponed, and a zero or negative count does
// nothing.
void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    Transform& t = transform();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // A direction inside the cone: tilt away from +Z, then spin about it.
        float tilt = unit(random_) * std::max(0.f, shapeAngle) * kDeg2Rad;
        float spin = unit(random_) * 360.f * kDeg2Rad;
        // A unit vector: tilt 0 points straight along +Z, and spin turns the tilted direction
        // around that axis.
        Vector3 local{std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin), std::cos(tilt)};
        Particle p;
        p.position = t.position();
        p.velocity = t.TransformDirection(local) * startSpeed;
        p.lifetime = std::max(1e-3f, startLifetime);
        p.size = startSize;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.f) return;
    const Vector3 gravity = Vector3(0.f, -9.81f, 0.f) * gravityModifier;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position, so this step's gravity already counts in the move.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before Emit runs, which frees their room under maxParticles within the
    // same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    time_ += dt;
    // Carries fractions of a particle between steps: at 10 per second and steps of 0.016 s the
    // debt grows by 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
    emitDebt_ += emissionRate * dt;
    int due = static_cast<int>(std::floor(emitDebt_));
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (time_ >= duration) {
        if (loop) {
            // Keeps the overshoot, so 5.02 s of a 5 s cycle continues at 0.02; the lower bound
            // avoids a zero divisor.
            time_ = std::fmod(time_, std::max(duration, 1e-3f));
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::OnEnable() {
    AnimationSystem::Of(world()).Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (AnimationSystem* s = ServiceOf<AnimationSystem>(world())) s->Remove(this);
    Stop();
    Clear();
}

void ParticleSystem::Reflect(TypeInfo<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop)
        .Operation("Clear", &ParticleSystem::Clear)
        .Operation("Emit", &ParticleSystem::Emit);
}

}  // namespace rq
