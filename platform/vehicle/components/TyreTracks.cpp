/*
 * Collects the contacts of sliding wheels into flat quads and turns them into mesh data on
 * request. Step keeps one open end per wheel and joins each new quad to it, while all wheels share
 * one segment store with a fixed limit. The revision number rises with each change to that store.
 */
#include "platform/vehicle/components/TyreTracks.h"

namespace rq {

void TyreTracks::Step(int wheel, Vector3 contact, Vector3 normal, Vector3 side, bool sliding) {
    if (wheel < 0 || wheel >= kWheels) return;
    Open& o = open_[wheel];
    if (!sliding) {
        o.active = false;
        return;
    }
    const Vector3 base = contact + normal * lift;
    const Vector3 half = side * (width * 0.5f);
    if (!o.active) {
        // The first sliding contact just records an edge; a quad needs a second one.
        o = {true, base - half, base + half, contact};
        return;
    }
    // Measured from the last laid edge, so short steps add up until they reach the spacing.
    if (glm::length(contact - o.at) < spacing) return;
    const Segment s{o.left, o.right, base - half, base + half};
    if (static_cast<int>(segments_.size()) < maxSegments_) {
        segments_.push_back(s);
    } else if (maxSegments_ > 0) {
        // With a limit of 400, the 401st segment overwrites index 0, the oldest, and the next one
        // index 1.
        segments_[next_] = s;
        next_ = (next_ + 1) % segments_.size();
    }
    o.left = s.b0;
    o.right = s.b1;
    o.at = contact;
    ++revision_;
}

void TyreTracks::Clear() {
    segments_.clear();
    // The emptied list fills from the front again, so the ring must restart at 0 to keep dropping
    // the oldest.
    next_ = 0;
    for (Open& o : open_) o.active = false;
    ++revision_;
}

void TyreTracks::BuildMesh(std::vector<Vector3>* positions, std::vector<Vector3>* normals, std::vector<Vector2>* uvs,
                           std::vector<std::uint32_t>* indices) const {
    positions->clear();
    normals->clear();
    uvs->clear();
    indices->clear();
    for (const Segment& s : segments_) {
        const auto base = static_cast<std::uint32_t>(positions->size());
        positions->insert(positions->end(), {s.a0, s.a1, s.b1, s.b0});
        Vector3 n = glm::cross(s.b0 - s.a0, s.a1 - s.a0);
        // A quad with almost no area has no usable cross product, so it takes straight up.
        n = glm::length(n) > 1e-6f ? glm::normalize(n) : Vec3::up;
        if (n.y < 0.f) n = -n;
        normals->insert(normals->end(), 4, n);
        uvs->insert(uvs->end(), {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}});
        // Front face up: clockwise seen from above, as the renderer culls.
        const Vector3 faceUp = glm::cross(s.a1 - s.a0, s.b1 - s.a0);
        // The sign tells which way the listed corner order faces; the other branch swaps two
        // corners of each triangle to turn it over.
        if (faceUp.y >= 0.f) {
            indices->insert(indices->end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        } else {
            indices->insert(indices->end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
    }
}

}  // namespace rq
