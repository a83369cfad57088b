#include <gtest/gtest.h>

#include "platform/render/CameraMath.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/OcclusionBuffer.h"

namespace rq::gfx {
namespace {

// The camera at the origin looks along +Z; a wall (a box 8 wide, 6 high, 0.2 deep) stands
// 10 m ahead. Everything else is a 1 m box put somewhere.
struct WallView {
    MeshData box = MakeBox();
    Matrix4 viewProj;
    OcclusionBuffer buffer;

    WallView() {
        CameraDesc camera;
        camera.fieldOfView = 60.f;
        camera.nearClip = 0.3f;
        camera.farClip = 200.f;
        viewProj = ProjectionMatrix(camera, 16.f / 9.f) * ViewMatrix(camera.position, camera.rotation);
    }
    void Draw(const Matrix4& world, CullMode cull = CullMode::Back) {
        buffer.AddOccluder(box.positions, box.indices, box.GetSubMesh(0), world, cull);
    }
    void DrawWall(CullMode cull = CullMode::Back, Vector3 at = {0.f, 0.f, 10.f}) {
        buffer.Begin(viewProj, 16.f / 9.f);
        Draw(glm::translate(Matrix4(1.f), at) * glm::scale(Matrix4(1.f), Vector3(8.f, 6.f, 0.2f)), cull);
        buffer.Finish();
    }
    bool Hidden(Vector3 center, Vector3 size = Vector3(1.f)) const { return buffer.IsHidden({center, size * 0.5f}); }
};

TEST(OcclusionBufferTest, OnlyWhatIsWhollyBehindIsHidden) {
    WallView v;
    v.DrawWall();
    struct Case {
        Vector3 at;
        bool hidden;
        const char* what;
    } cases[] = {
        {{0.f, 0.f, 20.f}, true, "straight behind"},
        {{2.f, -1.f, 40.f}, true, "far behind"},
        {{0.f, 0.f, 8.f}, false, "in front of the wall"},
        {{0.f, 0.f, 10.f}, false, "inside the wall"},
        {{12.f, 0.f, 20.f}, false, "beside it"},
        // Twice as far as the wall, its edge (x 4) hides up to x 8: this box reaches 0.4 m past.
        {{8.f, 0.f, 20.f}, false, "peeking past the edge"},
        {{7.f, 0.f, 20.f}, true, "just behind the edge"},
        {{0.f, 8.f, 20.f}, false, "above it"},
        {{1e7f, 0.f, 0.5f}, false, "far off to the side, near the eye"},
    };
    for (const Case& c : cases) EXPECT_EQ(v.Hidden(c.at), c.hidden) << c.what;
    // A box that reaches round to the eye's side of the near plane is never hidden.
    EXPECT_FALSE(v.Hidden({0.f, 0.f, 20.f}, Vector3(1.f, 1.f, 40.f)));
}

TEST(OcclusionBufferTest, OnlyFacesTheGpuKeepsHideAnything) {
    WallView v;
    // Seen from inside, the far wall's front faces point away: culled like the GPU culls them.
    v.buffer.Begin(v.viewProj, 16.f / 9.f);
    v.Draw(glm::scale(Matrix4(1.f), Vector3(30.f)));  // a box around the eye
    v.buffer.Finish();
    EXPECT_FALSE(v.Hidden({0.f, 0.f, 20.f}));
    v.buffer.Begin(v.viewProj, 16.f / 9.f);
    v.Draw(glm::scale(Matrix4(1.f), Vector3(30.f)), CullMode::Front);  // drawn inside out
    v.buffer.Finish();
    EXPECT_TRUE(v.Hidden({0.f, 0.f, 20.f}));

    // A wall through the near plane is clipped by the GPU, so it hides nothing here.
    v.buffer.Begin(v.viewProj, 16.f / 9.f);
    v.Draw(glm::translate(Matrix4(1.f), Vector3(0.f, 0.f, 5.f)) * glm::scale(Matrix4(1.f), Vector3(8.f, 6.f, 12.f)));
    v.buffer.Finish();
    EXPECT_FALSE(v.Hidden({0.f, 0.f, 40.f}));

    // Nothing drawn hides nothing, and a broken index list stops at the bad triangle.
    v.buffer.Begin(v.viewProj, 16.f / 9.f);
    v.buffer.Finish();
    EXPECT_FALSE(v.Hidden({0.f, 0.f, 20.f}));
    v.buffer.Begin(v.viewProj, 16.f / 9.f);
    const std::vector<std::uint32_t> broken = {0, 1, 999};
    v.buffer.AddOccluder(v.box.positions, broken, {0, 3}, Matrix4(1.f), CullMode::Off);
    v.buffer.Finish();
    EXPECT_FALSE(v.Hidden({0.f, 0.f, 20.f}));
}

}  // namespace
}  // namespace rq::gfx
