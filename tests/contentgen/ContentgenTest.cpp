/*
 * Checks the content generator from its shapes up to the files it writes: meshes, the GLB format,
 * noise, materials, whole cars and their prefabs. Most tests build something in memory and measure
 * its geometry, above all whether triangles face outwards, which FacingShare works out for several
 * of them. Others compare two results that must be the same, such as a mesh before and after the
 * game's own loader, two runs with the same input, or the committed prefabs and the generator's
 * text. Tests that write files do so in the temporary folder under names with the process number.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/GltfLoader.h"
#include "tools/contentgen/CarModel.h"
#include "tools/contentgen/Generate.h"
#include "tools/contentgen/Glb.h"
#include "tools/contentgen/Materials.h"
#include "tools/contentgen/MeshBuilder.h"
#include "tools/contentgen/Noise.h"
#include "tools/contentgen/Prefab.h"

namespace rq::contentgen {
namespace {

// The process number keeps test programs running side by side from writing to the same file.
// Within one process the same name gives the same path.
std::string TempFile(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("contentgen_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

// How many triangles face the way their vertex normals say (the renderer culls the others).
double FacingShare(const gfx::MeshData& m) {
    size_t agree = 0, total = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        const Vector3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        // The length of the cross product is twice the area. A triangle this thin has no usable
        // direction, so it counts neither for nor against the mesh.
        if (glm::length(face) < 1e-9f) continue;
        ++total;
        // Adds 1 when the winding and the sum of the three corner normals point to the same side.
        // A right angle gives 0 and counts as not agreeing.
        agree += glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) > 0.f;
    }
    // A mesh without usable triangles scores a full 1.0, so a test that must not pass on an empty
    // mesh has to check the triangle count as well.
    return total ? static_cast<double>(agree) / total : 1.0;
}

TEST(MeshBuilderTest, ShapesFaceOutwards) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*build)(MeshBuilder&);
    };
    const Case cases[] = {
        {"rounded box",
         [](MeshBuilder& b) {
             b.RoundedBox(Vector3(1.f), {0.5f, 0.3f, 0.8f}, 0.1f, 3);
         }},
        {"sharp box",
         [](MeshBuilder& b) {
             b.RoundedBox(Vector3(0.f), {0.5f, 0.3f, 0.8f}, 0.f, 3);
         }},
        {"tube",
         [](MeshBuilder& b) {
             // The axis is slanted on purpose: it lies along none of the coordinate axes, so the
             // ring directions have to be worked out properly.
             b.Tube({0, 0, 0}, {1, 2, 0.5f}, 0.1f, 12);
         }},
        {"profile with arches",
         [](MeshBuilder& b) {
             // The outline runs along the bottom from left to right, rising over each arch: the
             // first arc goes from (-1.4, 0) over (-1, 0.4) to (-0.6, 0). It then closes over the
             // top, which makes a concave shape.
             std::vector<Point2> o{{-2.f, 0.f}};
             AppendArc(&o, {-1.f, 0.f}, 0.4f, 180.f, 0.f, 10);
             AppendArc(&o, {1.f, 0.f}, 0.4f, 180.f, 0.f, 10);
             o.insert(o.end(), {{2.f, 0.f}, {2.f, 1.f}, {-2.f, 1.f}});
             b.ExtrudeProfile(o, 0.9f, 0.1f, 0.06f, 3);
         }},
    };
    for (const Case& c : cases) {
        MeshBuilder b;
        c.build(b);
        const gfx::MeshData m = b.Build();
        EXPECT_GT(m.TriangleCount(), 10u) << c.name;
        EXPECT_GT(FacingShare(m), 0.99) << c.name;
    }
}

TEST(MeshBuilderTest, TriangulatesConcaveOutlinesOfEitherWinding) {
    std::vector<Point2> u{{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // a U, area 5
    for (bool reversed : {false, true}) {
        std::vector<Point2> o = u;
        if (reversed) std::reverse(o.begin(), o.end());
        const std::vector<std::uint32_t> tris = Triangulate(o);
        // An outline of n points without holes splits into n - 2 triangles: the U has 8 points, so
        // 6 triangles and 18 indices.
        ASSERT_EQ(tris.size(), 3u * (o.size() - 2));
        float area = 0.f;
        for (size_t t = 0; t < tris.size(); t += 3) {
            // The sign depends on the winding, so sizes are added. The bounding box is 6 and the
            // notch 1; a triangle laid across the notch would add area that the U does not have.
            area += std::abs(SignedArea({o[tris[t]], o[tris[t + 1]], o[tris[t + 2]]}));
        }
        EXPECT_NEAR(area, 5.f, 1e-4f);
    }
}

TEST(GlbTest, RoundTripsThroughTheGamesLoader) {
    MeshBuilder b("part");
    b.Slot(0);
    b.RoundedBox({0.3f, 0.2f, -0.5f}, {0.4f, 0.2f, 0.6f}, 0.05f, 2);
    b.Slot(2);  // slot 1 left empty
    b.Tube({-1, 0, 0}, {-1, 1, 0}, 0.1f, 8);
    const gfx::MeshData built = b.Build();
    MeshBuilder lod("lod:40");
    lod.RoundedBox(Vector3(0.f), Vector3(0.5f), 0.f, 0);
    const std::string path = TempFile("roundtrip.glb");
    std::string error;
    ASSERT_TRUE(WriteGlb(path, {built, lod.Build()}, &error)) << error;

    gfx::GltfModel model;
    ASSERT_TRUE(gfx::LoadGltf(path, &model, &error)) << error;
    ASSERT_EQ(model.meshes.size(), 2u);
    const gfx::MeshData& loaded = model.meshes[0];
    EXPECT_EQ(loaded.name, "part");
    EXPECT_EQ(model.meshes[1].name, "lod:40");
    // The empty slot is left out: the file holds the used slots in order.
    ASSERT_EQ(UsedSlots(built), (std::vector<int>{0, 2}));
    // Submesh numbers close up when a slot is empty: submesh 1 in the file is slot 2 of the
    // builder. Whoever assigns materials has to go through UsedSlots, as the loop below does.
    ASSERT_EQ(loaded.SubMeshCount(), 2);
    // Every triangle comes back where it was, wound the same way, with its normals and uvs.
    for (int i = 0; i < 2; ++i) {
        const int s = UsedSlots(built)[i];
        const gfx::SubMesh a = built.GetSubMesh(s), c = loaded.GetSubMesh(i);
        ASSERT_EQ(c.indexCount, a.indexCount) << s;
        for (std::uint32_t i = 0; i < a.indexCount; ++i) {
            // Vertices are compared through the indices, corner by corner, so the vertices may be
            // numbered differently after loading, but a changed corner order, and with it a
            // flipped triangle, would show.
            const auto vb = built.indices[a.indexStart + i], vl = loaded.indices[c.indexStart + i];
            ASSERT_LT(glm::length(built.positions[vb] - loaded.positions[vl]), 1e-5f) << s << " " << i;
            ASSERT_LT(glm::length(built.normals[vb] - loaded.normals[vl]), 1e-4f) << s << " " << i;
            ASSERT_LT(glm::length(built.uvs[vb] - loaded.uvs[vl]), 1e-5f) << s << " " << i;
        }
    }
    EXPECT_GT(FacingShare(loaded), 0.99);
}

TEST(DeterminismTest, TheSameInputsGiveTheSameBytes) {
    for (const CarMeasures& measures : {RangerMeasures(), TrailMeasures()}) {
        // Built twice from the same measures, so anything random or dependent on memory order
        // would show up as different bytes.
        const CarOutput a = BuildCar(measures), b = BuildCar(measures);
        ASSERT_EQ(a.files.size(), b.files.size());
        for (size_t i = 0; i < a.files.size(); ++i) {
            EXPECT_EQ(EncodeGlb(a.files[i].meshes), EncodeGlb(b.files[i].meshes)) << a.files[i].name;
        }
        EXPECT_EQ(a.pictures[0].image.pixels, b.pictures[0].image.pixels) << measures.name;
    }
    for (const std::string& name : MaterialNames()) {
        MaterialPictures p, q;
        ASSERT_TRUE(RenderMaterial(name, 64, &p));
        ASSERT_TRUE(RenderMaterial(name, 64, &q));
        EXPECT_EQ(p.colour.pixels, q.colour.pixels) << name;
        EXPECT_EQ(p.normal.pixels, q.normal.pixels) << name;
    }
    // The null output is deliberate: an unknown name has to be refused before the pictures are
    // touched.
    EXPECT_FALSE(RenderMaterial("no such material", 64, nullptr));
}

TEST(NoiseTest, TilesWithoutASeam) {
    for (float v : {0.1f, 0.5f, 0.93f}) {
        // u = 0 and u = 1 are the two edges that meet when the picture repeats, so the noise must
        // agree there at each height v.
        EXPECT_NEAR(Fbm(0.f, v, 4, 4, 3), Fbm(1.f, v, 4, 4, 3), 1e-5f);
        EXPECT_NEAR(CellNoise(0.f, v, 8, 5).f1, CellNoise(1.f, v, 8, 5).f1, 1e-5f);
    }
}

TEST(CarModelTest, EveryPartFacesOutwardsAndStaysInItsBudget) {
    for (const CarMeasures& measures : {RangerMeasures(), TrailMeasures()}) {
        const CarOutput car = BuildCar(measures);
        size_t fitted = 0;  // triangles of the car as first shown: body, glass, trim, alternative 0 of each family
        for (const CarFile& f : car.files) {
            const gfx::MeshData& m = f.meshes[0];
            EXPECT_GT(m.TriangleCount(), 0u) << f.name;
            EXPECT_GT(FacingShare(m), 0.97) << f.name;
            const bool rim = f.name.find("_rim") != std::string::npos;
            // Rim names end in a side letter, not in their number, so the first rim is found by
            // "rim0" and the other families by a final 0.
            const bool first = f.name.back() == '0' || f.name.find("rim0") != std::string::npos;
            const bool fixed = f.name.find("_body") != std::string::npos ||
                               f.name.find("_glass") != std::string::npos || f.name.find("_trim") != std::string::npos;
            // Files are counted as often as they are fitted: one tyre serves all four wheels,
            // while a rim comes as a left and a right file for two wheels each. Alternatives other
            // than 0 are checked above but add nothing here.
            if (f.name.find("_tyre") != std::string::npos)
                fitted += 4 * m.TriangleCount();
            else if (rim && first)
                fitted += 2 * m.TriangleCount();
            else if ((first && !rim) || fixed)
                fitted += m.TriangleCount();
        }
        EXPECT_GE(fitted, 8000u) << measures.name;
        EXPECT_LE(fitted, 30000u) << measures.name;
    }
}

TEST(CarModelTest, RimsShowTheirFaceToTheOutside) {
    // Culled from behind, a rim whose face looks at the car shows the wheel as an empty ring.
    for (const CarMeasures& measures : {RangerMeasures(), TrailMeasures()}) {
        for (const CarFile& f : BuildCar(measures).files) {
            if (f.name.find("_rim") == std::string::npos) continue;
            // The side is read from the last letter: 'l' is the left, where outside is -x; for any
            // other ending it is +x.
            const float outward = f.name.back() == 'l' ? -1.f : 1.f;
            const gfx::MeshData& m = f.meshes[0];
            float out = 0.f, in = 0.f;
            for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
                const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                              c = m.positions[m.indices[t + 2]];
                const Vector3 face = glm::cross(b - a, c - a);  // length: twice the area
                // The x part is twice the area as seen along the axle, so large faces weigh more
                // and faces parallel to the axle weigh nothing.
                const float x = face.x * outward;
                if (x > 0.f)
                    out += x;
                else
                    in -= x;
            }
            // On a closed solid both sums are equal, so this asks for more surface turned outwards
            // than inwards: 3 against 2 passes, as 3 exceeds 2.4.
            EXPECT_GT(out, in * 1.2f) << f.name;
        }
    }
}

TEST(CarModelTest, TheBodyAtlasHasNoOverlaps) {
    for (const CarMeasures& measures : {RangerMeasures(), TrailMeasures()}) {
        const CarOutput car = BuildCar(measures);
        const gfx::MeshData& body = car.files[0].meshes[0];
        // The test takes the first file to be the body; this stops it from measuring some other
        // part if the order changes.
        ASSERT_NE(car.files[0].name.find("_body"), std::string::npos);
        // Paint each triangle's pixels (centres strictly inside) into a grid; a pixel hit twice overlaps.
        const int n = 512;
        std::vector<std::uint8_t> hits(n * n, 0);
        size_t overlapping = 0, covered = 0;
        for (size_t t = 0; t + 2 < body.indices.size(); t += 3) {
            const Vector2 a = body.uvs[body.indices[t]] * float(n), b = body.uvs[body.indices[t + 1]] * float(n),
                          c = body.uvs[body.indices[t + 2]] * float(n);
            // Coordinates inside the picture also keep the pixel loops in range: x0 and y0 cannot
            // be negative, and the upper ends are cut at n - 1.
            for (const Vector2& p : {a, b, c}) {
                ASSERT_GE(p.x, 0.f);
                ASSERT_LE(p.x, float(n));
                ASSERT_GE(p.y, 0.f);
                ASSERT_LE(p.y, float(n));
            }
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            // The weights below are divided by this value, so a triangle with almost no area is
            // left out. Either sign is fine, which lets mirrored pieces through.
            if (std::abs(area) < 1e-6f) continue;
            const int x0 = int(std::min({a.x, b.x, c.x})), x1 = int(std::max({a.x, b.x, c.x}));
            const int y0 = int(std::min({a.y, b.y, c.y})), y1 = int(std::max({a.y, b.y, c.y}));
            for (int y = y0; y <= std::min(y1, n - 1); ++y) {
                for (int x = x0; x <= std::min(x1, n - 1); ++x) {
                    const Vector2 p(x + 0.5f, y + 0.5f);
                    // The weights say how near the pixel's centre is to each corner and add up to
                    // 1. For (0,0), (4,0), (0,4) the area value is 16, and the centre (0.5, 0.5)
                    // gets 0.75, 0.125 and 0.125: inside, as all are positive.
                    const float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
                    const float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
                    const float w2 = 1.f - w0 - w1;
                    // Centres on an edge belong to neither triangle; otherwise neighbours sharing
                    // that edge would be reported as overlapping.
                    if (w0 <= 1e-3f || w1 <= 1e-3f || w2 <= 1e-3f) continue;
                    std::uint8_t& h = hits[size_t(y) * n + x];
                    if (h)
                        ++overlapping;
                    else
                        ++covered;
                    h = 1;
                }
            }
        }
        // A fifth of the 512 by 512 grid is 52428 pixels. This lower bound also gives the next
        // check a meaningful number to divide.
        EXPECT_GT(covered, size_t(n * n / 5)) << measures.name << ": the atlas is mostly empty";
        // Allows a few stray pixels from rounding, under 0.2 percent: with 100000 covered, fewer
        // than 200 may be hit again.
        EXPECT_LT(overlapping, covered / 500) << measures.name;
    }
}

TEST(GenerateTest, RewritesItsOwnFilesAndLeavesEverythingElse) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("contentgen_folder_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process number may have left behind.
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    const auto touch = [](const fs::path& p) { std::ofstream(p) << "x"; };
    touch(folder / "stale.glb");  // a part that no longer exists
    touch(folder / "notes.txt");
    touch(folder / "sub" / "deep.png");
    std::string error;
    ASSERT_TRUE(WriteCars(folder.string(), &error)) << error;
    EXPECT_FALSE(fs::exists(folder / "stale.glb"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt")) << "only its own kinds of file go";
    EXPECT_TRUE(fs::exists(folder / "sub" / "deep.png")) << "and only at the top level";
    EXPECT_TRUE(fs::exists(folder / "ranger_body.glb"));
    EXPECT_TRUE(fs::exists(folder / "trail_body.png"));
    // A folder that cannot be made is an error, not a crash.
    touch(folder / "file");
    // The parent of "inside" is a plain file, so the folder cannot be created on any account; the
    // call must return false and say why.
    EXPECT_FALSE(WriteMaterials((folder / "file" / "inside").string(), &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    fs::remove_all(folder);
}

TEST(PrefabTest, CommittedCarPrefabsMatchTheGenerator) {
    for (const CarIdentity& car : {RangerIdentity(), TrailIdentity()}) {
        // Opened as binary because the comparison is byte for byte and line endings must not be
        // converted. A file that is absent reads as empty text and fails the same comparison.
        std::ifstream f(std::string(RQ_CONTENT_DIR) + "/prefabs/cars/" + car.measures.name + ".json", std::ios::binary);
        std::stringstream text;
        text << f.rdbuf();
        EXPECT_EQ(text.str(), CarPrefabText(car))
            << car.measures.name << ": run scripts/content and commit the prefabs";
    }
}

}  // namespace
}  // namespace rq::contentgen
