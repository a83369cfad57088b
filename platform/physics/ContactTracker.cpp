/*
 * Compares the contact pairs of this step with those remembered from earlier steps and reports the
 * differences as events. Update stamps each pair it meets with the current step number, adds new
 * ones, and afterwards ends those whose stamp is old. EndAll ends a body's pairs at once and must
 * run while its id is still the one stored in them.
 */
#include "platform/physics/ContactTracker.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsBody.h"

namespace rq {
namespace {

// A new collision counts once the surfaces are this close; it lasts while Bullet keeps any contact point,
// so a resting box does not flicker between enter and exit.
constexpr float kTouchDistance = 0.01f;

// Update runs after the solver has changed the velocities, so the impact speed has to come from
// the value saved before the step.
Vector3 VelocityOf(const PhysicsBody& body) { return body.preStepVelocity; }

}  // namespace

// Index 2 with index 5 gives 0x0000000200000005. Generations are not part of the key, so a found
// entry must still be compared by full id.
uint64_t ContactTracker::Key(BodyId a, BodyId b) { return (uint64_t(a.index) << 32) | uint64_t(b.index); }

// Everything comes from the stored pair, so an exit can be reported even when its slot already
// holds another body.
void ContactTracker::Exit(const Pair& pair, std::vector<ContactEvent>& events) {
    ContactEvent e;
    e.type = pair.trigger ? ContactEventType::TriggerExit : ContactEventType::CollisionExit;
    e.a = pair.a;
    e.b = pair.b;
    e.handleA = pair.handleA;
    e.handleB = pair.handleB;
    events.push_back(std::move(e));
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher, std::vector<ContactEvent>& events) {
    ++step_;
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        PhysicsBody* body0 = BodyFromObject(m->getBody0());
        PhysicsBody* body1 = BodyFromObject(m->getBody1());
        // A known pair that is no longer wanted is skipped without a stamp, so the last loop ends
        // it.
        if (!body0 || !body1 || !body0->inWorld || !body1->inWorld || !PairWanted(*body0, *body1)) continue;

        bool trigger = body0->isTrigger || body1->isTrigger;
        // A trigger comes first against a solid body, and of two solid bodies the lower index
        // does: indices 7 and 3 are swapped so that a is 3.
        bool swap = trigger ? !body0->isTrigger : body1->id.index < body0->id.index;
        const PhysicsBody& a = swap ? *body1 : *body0;
        const PhysicsBody& b = swap ? *body0 : *body1;

        uint64_t key = Key(a.id, b.id);
        auto found = pairs_.find(key);
        if (found != pairs_.end() && found->second.a == a.id && found->second.b == b.id) {
            if (found->second.seenStep == step_) continue;  // a second manifold of the same pair
            found->second.seenStep = step_;
            found->second.handleA = a.userHandle;
            found->second.handleB = b.userHandle;
            // Only triggers report that they go on; a lasting collision is just stamped.
            if (trigger) {
                ContactEvent e;
                e.type = ContactEventType::TriggerStay;
                e.a = a.id;
                e.b = b.id;
                e.handleA = a.userHandle;
                e.handleB = b.userHandle;
                events.push_back(std::move(e));
            }
            continue;
        }

        float closest = m->getContactPoint(0).getDistance();
        for (int p = 1; p < points; ++p) closest = std::min(closest, m->getContactPoint(p).getDistance());
        // A gap of 0.005 starts a collision but not a trigger overlap, which needs real
        // penetration.
        if (closest >= (trigger ? 0.f : kTouchDistance)) continue;

        if (found != pairs_.end()) {  // the slot was reused by a new body before the old pair ended
            Exit(found->second, events);
            pairs_.erase(found);
        }
        pairs_[key] = Pair{a.id, b.id, a.userHandle, b.userHandle, trigger, step_};

        ContactEvent e;
        e.type = trigger ? ContactEventType::TriggerEnter : ContactEventType::CollisionEnter;
        e.a = a.id;
        e.b = b.id;
        e.handleA = a.userHandle;
        e.handleB = b.userHandle;
        // The speed of a as seen from b: a falling at (0, -5, 0) onto a resting b gives (0, -5,
        // 0).
        e.relativeVelocity = VelocityOf(a) - VelocityOf(b);
        if (!trigger) {
            e.contacts.reserve(size_t(points));
            for (int p = 0; p < points; ++p) {
                const btManifoldPoint& cp = m->getContactPoint(p);
                // Bullet's normal points from body1 towards body0.
                ContactPoint c;
                c.separation = cp.getDistance();
                // Whichever way the pair was ordered, the normal points from b towards a and the
                // point lies on b's surface.
                c.normal = swap ? -ToRq(cp.m_normalWorldOnB) : ToRq(cp.m_normalWorldOnB);
                c.point = swap ? ToRq(cp.getPositionWorldOnA()) : ToRq(cp.getPositionWorldOnB());
                e.contacts.push_back(c);
            }
        }
        events.push_back(std::move(e));
    }

    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.seenStep != step_) {
            Exit(it->second, events);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void ContactTracker::EndAll(const PhysicsBody& body, std::vector<ContactEvent>& events) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a == body.id || it->second.b == body.id) {
            Exit(it->second, events);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rq
