#pragma once
// Tyre tracks: strips laid behind sliding wheels, kept in world space with the oldest dropped
// first. Plain data in, a mesh out, so the rules are testable without a window.

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace rq {

class TyreTracks {
public:
    static constexpr int kWheels = 4;
    explicit TyreTracks(int maxSegments = 400) : maxSegments_(maxSegments) {}

    // One wheel's contact this step: where it touches, the ground's normal, the wheel's sideways
    // direction, and whether it slides. A track starts when a wheel starts sliding and ends when
    // it grips again; a new piece is laid once the wheel has moved `spacing` metres.
    void Step(int wheel, Vector3 contact, Vector3 normal, Vector3 side, bool sliding);
    void Clear();

    struct Segment {
        Vector3 a0, a1, b0, b1;  // the quad's corners: start left/right, end left/right
    };
    const std::vector<Segment>& Segments() const { return segments_; }
    // Bumped whenever the segments change, so the mesh is rebuilt only then.
    std::uint64_t Revision() const { return revision_; }

    // Quads as positions, normals, texture coordinates and triangle indices (facing up).
    void BuildMesh(std::vector<Vector3>* positions, std::vector<Vector3>* normals, std::vector<Vector2>* uvs,
                   std::vector<std::uint32_t>* indices) const;

    float width = 0.26f;
    float spacing = 0.35f;
    float lift = 0.02f;  // above the ground, so the strip does not flicker into it

private:
    struct Open {
        bool active = false;
        Vector3 left{0.f}, right{0.f}, at{0.f};
    };
    Open open_[kWheels];
    std::vector<Segment> segments_;
    size_t next_ = 0;  // where the next segment goes once full (a ring)
    int maxSegments_;
    std::uint64_t revision_ = 0;
};

}  // namespace rq
