#pragma once
// Math types of the engine: thin names over GLM.
// Frame: +X right, +Y up, +Z forward (left-handed); angles in degrees.
// Euler (x, y, z) turns about world Z by z, then world X by x, then world Y by y.

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rq {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

namespace Vec3 {
inline constexpr Vector3 zero{0.f, 0.f, 0.f};
inline constexpr Vector3 one{1.f, 1.f, 1.f};
inline constexpr Vector3 right{1.f, 0.f, 0.f};
inline constexpr Vector3 up{0.f, 1.f, 0.f};
inline constexpr Vector3 forward{0.f, 0.f, 1.f};
}  // namespace Vec3

// An RGBA colour with float channels, 0..1.
struct Color {
    float r = 0.f, g = 0.f, b = 0.f, a = 1.f;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
    static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

// An axis-aligned rectangle: position of the lower left corner and size.
struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
    // Spelled out, so that Rect(x, y, w, h) builds with every compiler the project uses.
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// World axis-aligned box.
struct Bounds {
    Vector3 center{0.f};
    Vector3 extents{0.f};
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.f; }
    bool Contains(Vector3 p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 d = glm::abs(o.center - center);
        Vector3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
};

namespace Quat {
inline Quaternion Identity() { return Quaternion(1.f, 0.f, 0.f, 0.f); }
inline Quaternion AngleAxis(float degrees, Vector3 axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}
// Euler angles in degrees, applied Z, then X, then Y about the world axes.
inline Quaternion Euler(Vector3 deg) {
    return AngleAxis(deg.y, Vec3::up) * AngleAxis(deg.x, Vec3::right) * AngleAxis(deg.z, Vec3::forward);
}
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// The Euler angles of a rotation, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
// A rotation that makes +Z face `forward` with +Y as close to `up` as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec3::up);
}  // namespace Quat

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }
inline bool Approximately(float a, float b, float tolerance = 1e-5f) { return std::fabs(a - b) <= tolerance; }
// Moves `current` towards `target` by at most `maxDelta`.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace rq
