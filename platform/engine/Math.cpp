#include "platform/engine/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace rq {

namespace {
float Wrap360(float deg) {
    float w = std::fmod(deg, 360.f);
    if (w < 0.f) w += 360.f;
    if (w >= 360.f - 1e-4f) w = 0.f;
    return w;
}
}  // namespace

Vector3 Quat::ToEuler(const Quaternion& q) {
    // R = Ry * Rx * Rz; glm matrices are column-major, so m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sinX = -m[2][1];
    sinX = Clamp(sinX, -1.f, 1.f);
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y +/- z is defined; put it all into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion Quat::LookRotation(Vector3 forward, Vector3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Identity();
    Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: pick any right axis.
        r = glm::cross(std::fabs(f.y) < 0.9f ? Vec3::up : Vec3::right, f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace rq
