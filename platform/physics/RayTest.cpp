/*
 * Casts rays with exact arithmetic for boxes and spheres and leaves other shapes to Bullet.
 * ExactRayTest hands a Visitor to the broadphase, which calls process for the objects whose bounds
 * the ray may cross. There the ray is moved into the object's local frame and solved by RayBox or
 * RaySphere. A hit nearer than the best so far goes to the caller's result callback, whose closest
 * fraction is the state shared between calls.
 */
#include "platform/physics/RayTest.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>

namespace rq {
namespace {

// Fraction along from->to where the ray enters the box, or false when it misses or starts inside.
bool RayBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& fraction, btVector3& normal) {
    // Each axis gives the interval of fractions in which the ray is between the two faces; the box
    // is hit where all three overlap. With half 1 and x going from -5 to 5, t0 is 0.4 and t1 is
    // 0.6, so the ray enters at 0.4 with normal -X.
    btVector3 d = to - from;
    btScalar enter = 0.f, exit = 1.f;
    int axis = -1;
    btScalar sign = 0.f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces cannot be divided by d[i]. It stays between them for its
        // whole length or misses the box.
        if (std::fabs(d[i]) < 1e-12f) {
            if (from[i] < -half[i] || from[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - from[i]) / d[i];
        btScalar t1 = (half[i] - from[i]) / d[i];
        btScalar s = -1.f;  // entering through the negative face
        // Going in the negative direction the ray meets the positive face first, so the interval
        // and the normal's sign both flip.
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.f;
        }
        if (t0 > enter || axis < 0) {
            if (t0 > enter) {
                enter = t0;
                axis = i;
                sign = s;
            }
        }
        if (t1 < exit) exit = t1;
        // exit starts at 1, so this also rejects a box that lies beyond the end of the ray.
        if (enter > exit) return false;
    }
    if (axis < 0) return false;  // the ray starts inside
    fraction = enter;
    normal.setZero();
    normal[axis] = sign;
    return true;
}

// Solves |from + d * t| = radius for t, with the sphere at the origin. b is half the usual linear
// term, so the factors 4 and 2 drop out. From x = -5 to 5 with radius 1: a = 100, b = -50, c = 24,
// disc = 100, t = (50 - 10) / 100 = 0.4.
bool RaySphere(const btVector3& from, const btVector3& to, btScalar radius, btScalar& fraction, btVector3& normal) {
    btVector3 d = to - from;
    btScalar a = d.dot(d);
    if (a < 1e-12f) return false;
    btScalar b = from.dot(d);
    btScalar c = from.dot(from) - radius * radius;
    if (c <= 0.f) return false;  // starts inside
    btScalar disc = b * b - a * c;
    if (disc < 0.f) return false;
    btScalar t = (-b - std::sqrt(disc)) / a;
    if (t < 0.f || t > 1.f) return false;
    fraction = t;
    normal = (from + d * t).normalized();
    return true;
}

struct Visitor : btBroadphaseRayCallback {
    btVector3 from, to;
    btTransform fromT, toT;
    btCollisionWorld::RayResultCallback& result;

    Visitor(const btVector3& f, const btVector3& t, btCollisionWorld::RayResultCallback& r)
        : from(f), to(t), result(r) {
        fromT.setIdentity();
        fromT.setOrigin(from);
        toT.setIdentity();
        toT.setOrigin(to);
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // The large value takes the place of infinity on an axis along which the ray does not
            // move.
            m_rayDirectionInverse[i] = dir[i] == 0.f ? btScalar(BT_LARGE_FLOAT) : 1.f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        // dir has unit length, so this is the ray's length, in the same units as the inverse
        // direction.
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // No hit can be nearer than fraction 0, so the remaining candidates need no test.
        if (result.m_closestHitFraction == 0.f) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result.needsCollision(object->getBroadphaseHandle())) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        int type = shape->getShapeType();
        if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) {
            btCollisionWorld::rayTestSingle(fromT, toT, object, shape, object->getWorldTransform(), result);
            return true;
        }
        // The object's transform is rigid, so a fraction found in local space holds for the world
        // ray too.
        btTransform inv = object->getWorldTransform().inverse();
        btVector3 a = inv * from, b = inv * to;
        btScalar fraction = 1.f;
        btVector3 normal;
        bool hit =
            type == BOX_SHAPE_PROXYTYPE
                ? RayBox(a, b, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), fraction, normal)
                : RaySphere(a, b, static_cast<const btSphereShape*>(shape)->getRadius(), fraction, normal);
        if (hit && fraction < result.m_closestHitFraction) {
            btCollisionWorld::LocalRayResult local(object, nullptr, normal, fraction);
            // false tells the callback that the normal is in the object's local space and still
            // has to be rotated.
            result.addSingleResult(local, false);
        }
        return true;
    }
};

}  // namespace

void ExactRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& result) {
    Visitor visitor(from, to, result);
    world.getBroadphase()->rayTest(from, to, visitor);
}

}  // namespace rq
