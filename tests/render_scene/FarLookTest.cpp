// A thing of many parts drawn from afar as one merged model (a parked car's far look).
#include <gtest/gtest.h>

#include "platform/engine/components/Camera.h"
#include "platform/engine/components/Graphics.h"
#include "platform/engine/components/Lights.h"
#include "platform/engine/components/RectTransform.h"
#include "platform/engine/components/Renderers.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/scene/FarLook.h"
#include "platform/render/scene/FarModel.h"
#include "tests/render_scene/ShowcaseSupport.h"

namespace rq {
namespace {

// A mode below zero leaves _Mode unset, so a plain opaque part never carries that property at all;
// the see-through and cut-out cases pass 3 and 1.
std::shared_ptr<Material> Mat(const char* shader, Color c, float mode = -1.f) {
    auto m = std::make_shared<Material>();
    m->shader = shader;
    m->SetColor("_Color", c);
    if (mode >= 0.f) m->SetFloat("_Mode", mode);
    return m;
}

// The piece stores only the mesh's address, so the mesh must outlive the build; the tests keep
// theirs in named locals.
FarPiece Piece(const gfx::MeshData& mesh, Vector3 at, std::vector<std::shared_ptr<Material>> materials,
               Vector3 scale = Vec3::one) {
    FarPiece p;
    // The full and the cheap look start from one mesh here, so differences between the two
    // finished models come from the build itself.
    p.mesh = p.cheap = &mesh;
    // The scale applies first and the move second, so the place is not scaled: a corner at 0.5
    // with scale 2 and place 3 lands at 0.5 * 2 + 3 = 4.
    p.toModel = glm::scale(glm::translate(Matrix4(1.f), at), scale);
    p.materials = std::move(materials);
    return p;
}

int Triangles(const gfx::MeshData& m, int sub) { return static_cast<int>(m.GetSubMesh(sub).indexCount / 3); }

TEST(FarModel, PartsSortIntoPaintFlatCutOutAndShadowSubMeshes) {
    const gfx::MeshData box = gfx::MakeBox();
    auto paint = Mat("Standard", Color::Red());
    auto glass = Mat("Standard", {0.1f, 0.2f, 0.3f, 0.5f}, 3.f);  // see-through: flat, made opaque
    auto trim = Mat("Standard", Color::Blue());
    auto sticker = Mat("Standard", Color::White(), 1.f);  // cut-out: keeps its own material
    auto glow = Mat("Particles/Additive", Color::White());
    const std::vector<FarPiece> pieces = {
        Piece(box, {0.f, 0.f, 0.f}, {paint}), Piece(box, {0.f, 1.f, 0.f}, {glass}),
        Piece(box, {0.f, 2.f, 0.f}, {trim}),  Piece(box, {0.f, 3.f, 0.f}, {sticker}),
        Piece(box, {0.f, 4.f, 0.f}, {glow}),  Piece(box, {2.f, 0.f, 0.f}, {paint}),
    };
    // Zero as the last argument turns thinning off, which is what lets the counts below be exact
    // multiples of one box.
    const FarModel m = BuildFarModel(pieces, paint, 0.f);
    // Paint, flat and the sticker's own material make three; the fourth sub-mesh holds the shadow
    // triangles and brings no material with it.
    ASSERT_EQ(m.materials.size(), 3u);
    EXPECT_EQ(m.materials[FarModel::kPaintSlot], paint);
    EXPECT_EQ(m.materials[2], sticker);
    ASSERT_EQ(m.mesh.SubMeshCount(), 4);
    const int boxTriangles = static_cast<int>(box.TriangleCount());
    EXPECT_EQ(Triangles(m.mesh, FarModel::kPaintSlot), 2 * boxTriangles);
    EXPECT_EQ(Triangles(m.mesh, FarModel::kFlatSlot), 2 * boxTriangles) << "glass and trim; the glow is left out";
    EXPECT_EQ(Triangles(m.mesh, 2), boxTriangles);
    // Two paint boxes and two flat boxes make four. The cut-out sticker is not among them, and the
    // glow is in no sub-mesh.
    EXPECT_EQ(Triangles(m.mesh, m.ShadowSlot()), 4 * boxTriangles) << "the shadow map gets paint and flat parts";
    EXPECT_EQ(m.cheap.SubMeshCount(), m.mesh.SubMeshCount());
    // The model spans the pieces where they stand (the glow at y = 4 is not in it).
    EXPECT_NEAR(m.mesh.bounds.max().y, 3.5f, 1e-4f);
    // A box reaches half a unit from its place: the paint box at x = 2 ends at 2.5, as the sticker
    // at y = 3 ends at 3.5.
    EXPECT_NEAR(m.mesh.bounds.max().x, 2.5f, 1e-4f);

    // Each flat part reads its own opaque colour from the palette, at a texel's centre.
    const Texture& palette = *m.materials[FarModel::kFlatSlot]->GetTexture("_MainTex");
    // One texel for the glass and one for the trim. The glow is dropped before it could claim a
    // third.
    ASSERT_EQ(palette.width, 2);
    const gfx::SubMesh flat = m.mesh.GetSubMesh(FarModel::kFlatSlot);
    // Follows one entry of the index buffer to its vertex, then to the texel its uv points at.
    // With two texels the centres are u = 0.25 and 0.75: 0.75 * 2 = 1.5 gives texel 1 with 0.5
    // left over. At a centre, filtering does not mix in the neighbour's colour.
    const auto texel = [&](std::uint32_t index) {
        const Vector2 uv = m.mesh.uvs[m.mesh.indices[index]];
        const int x = static_cast<int>(uv.x * static_cast<float>(palette.width));
        EXPECT_NEAR(uv.x * palette.width - x, 0.5f, 1e-4f);
        const std::uint8_t* p = palette.pixels.data() + x * 4;
        return Color(p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f);
    };
    // The flat sub-mesh keeps the order of the pieces, so its first index belongs to the glass and
    // its last to the trim.
    const Color first = texel(flat.indexStart), last = texel(flat.indexStart + flat.indexCount - 1);
    EXPECT_NEAR(first.b, 0.3f, 0.01f);
    // The glass came in with alpha 0.5; the flat call is opaque, so the palette must hold 1.
    EXPECT_NEAR(first.a, 1.f, 0.01f);
    EXPECT_NEAR(last.b, 1.f, 0.01f);
    EXPECT_NEAR(last.r, 0.f, 0.01f);
}

TEST(FarModel, FlatColourIsTheColourTimesThePicturesMean) {
    auto tex = std::make_shared<Texture>();
    tex->width = 2;
    tex->height = 1;
    // One red and one blue texel have the mean (0.5, 0, 0.5); times the white colour that is the
    // expected value of the picture case.
    tex->pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    struct Case {
        const char* name;
        std::shared_ptr<Material> material;
        Color expected;
    } cases[] = {
        {"colour only", Mat("Standard", {0.2f, 0.4f, 0.6f, 0.3f}), {0.2f, 0.4f, 0.6f, 1.f}},
        {"no colour", std::make_shared<Material>(), Color::White()},
        {"tint", nullptr, {0.5f, 0.5f, 0.f, 1.f}},
        {"picture", Mat("Standard", Color::White()), {0.5f, 0.f, 0.5f, 1.f}},
    };
    // Mat would set _Color as well, so the tint case starts from a bare material that has only
    // _TintColor. It must be in place before the loop dereferences it.
    cases[2].material = std::make_shared<Material>();
    cases[2].material->SetColor("_TintColor", {0.5f, 0.5f, 0.f, 0.2f});
    cases[3].material->SetTexture("_MainTex", tex);
    for (const Case& c : cases) {
        const Color got = FlatColorOf(*c.material);
        EXPECT_NEAR(got.r, c.expected.r, 1e-3f) << c.name;
        EXPECT_NEAR(got.g, c.expected.g, 1e-3f) << c.name;
        EXPECT_NEAR(got.b, c.expected.b, 1e-3f) << c.name;
        // Alpha is expected to be 1 in each case, though the colours go in with 0.3 and the tint
        // with 0.2: a flat part is drawn opaque.
        EXPECT_NEAR(got.a, c.expected.a, 1e-3f) << c.name;
    }
}

// Compares builds of one finely divided ball, with thinning off and on, then looks at a box too
// small to thin and at one turned inside out by a negative scale.
TEST(FarModel, ThinningKeepsTheShapeAndAMirroredPieceFacesOut) {
    const gfx::MeshData ball = gfx::MakeSphere(0.5f, 48, 32);
    auto paint = Mat("Standard", Color::Red());
    auto trim = Mat("Standard", Color::Blue());
    const int flat = FarModel::kFlatSlot;
    const FarModel kept = BuildFarModel({Piece(ball, Vec3::zero, {trim})}, paint, 0.f);
    const FarModel thin = BuildFarModel({Piece(ball, Vec3::zero, {trim})}, paint, 0.1f);
    EXPECT_EQ(Triangles(kept.mesh, flat), static_cast<int>(ball.TriangleCount()));
    // Thinning has to pay off clearly: less than a quarter of the triangles may remain, and the
    // cheap model must go below that again.
    EXPECT_LT(Triangles(thin.mesh, flat), Triangles(kept.mesh, flat) / 4);
    EXPECT_LT(Triangles(thin.cheap, flat), Triangles(thin.mesh, flat));
    // The lower bound catches a cheap ball that has collapsed to a sliver or to nothing, which the
    // check above would let through.
    EXPECT_GT(Triangles(thin.cheap, flat), 8);
    EXPECT_LT(Triangles(thin.mesh, thin.ShadowSlot()), Triangles(thin.mesh, flat)) << "a shadow needs less";
    EXPECT_GT(Triangles(thin.mesh, thin.ShadowSlot()), 0);
    // Extents are half sizes, so the ball's is its radius of 0.5. Thinning may move the outline by
    // 0.06 at most.
    EXPECT_NEAR(thin.mesh.bounds.extents.x, 0.5f, 0.06f);
    EXPECT_NEAR(thin.mesh.bounds.extents.y, 0.5f, 0.06f);
    // The paint keeps finer detail, and a small piece is kept whole.
    const FarModel painted = BuildFarModel({Piece(ball, Vec3::zero, {paint})}, paint, 0.1f);
    EXPECT_GT(Triangles(painted.mesh, FarModel::kPaintSlot), Triangles(thin.mesh, flat));
    const gfx::MeshData box = gfx::MakeBox();
    // The threshold of 10 is far larger than the unit box, so thinning it would leave nothing; the
    // full count must come back instead.
    EXPECT_EQ(Triangles(BuildFarModel({Piece(box, Vec3::zero, {trim})}, paint, 10.f).mesh, flat),
              static_cast<int>(box.TriangleCount()));

    // A piece mirrored by its transform keeps its faces' front outward: the winding flips with it.
    const FarModel mirrored = BuildFarModel({Piece(box, Vec3::zero, {paint}, {-1.f, 1.f, 1.f})}, paint, 0.f);
    const gfx::MeshData& m = mirrored.mesh;
    // Walks the whole index buffer, not one sub-mesh, so the shadow triangles are checked along
    // with the paint.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                      c = m.positions[m.indices[i + 2]];
        const Vector3 centre = (a + b + c) / 3.f;
        // The box surrounds the origin, so a triangle's centre points outward and the winding's
        // normal must agree with it. Mirroring alone breaks this: a face at x = 0.5 with normal
        // (1, 0, 0) moves to x = -0.5, its edges within the face stay the same, and the product
        // becomes -0.5.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), centre), 0.f) << "triangle " << i / 3;
        // The stored normals are separate data from the winding and need the mirroring too;
        // without it, light would fall on the wrong side.
        EXPECT_GT(glm::dot(m.normals[m.indices[i]], centre), 0.f) << "normal of triangle " << i / 3;
    }
}

// Three ways to end up with nothing: no pieces, only a material that is left out, and a piece with
// no material. The paint is null each time, so the build must manage without one.
TEST(FarModel, NothingToDrawGivesAnEmptyModel) {
    const gfx::MeshData box = gfx::MakeBox();
    EXPECT_TRUE(BuildFarModel({}, nullptr, 0.f).Empty());
    EXPECT_TRUE(
        BuildFarModel({Piece(box, Vec3::zero, {Mat("Particles/Additive", Color::White())})}, nullptr, 0.f).Empty());
    EXPECT_TRUE(BuildFarModel({Piece(box, Vec3::zero, {})}, nullptr, 0.f).Empty()) << "a piece without materials";
}

constexpr int kWidth = 160;
constexpr int kHeight = 90;

// A camera at the origin looking along +Z at a "car" of three boxes ten metres away, over black,
// with no sun (so no shadow pass): an unlit red body, a blue trim and a green roof box.
class FarLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        rw_ = test::MakeRenderedWorld(RQ_CONTENT_DIR, kWidth, kHeight, &why);
        // A skip in SetUp keeps the test body from running, so world() is not reached with a null
        // pointer.
        if (!rw_.world) GTEST_SKIP() << why;
        Camera* camera = world().CreateObject("Camera").AddComponent<Camera>();
        camera->clearFlags = Camera::SolidColor;
        camera->backgroundColor = Color::Black();
        std::string error;
        box_ = world().assets().Load<Mesh>("primitive:box", error);
        ASSERT_TRUE(box_) << error;
        Object& car = world().CreateObject("Car");
        car.transform().SetLocalPosition({0.f, 0.f, 10.f});
        look_ = car.AddComponent<FarLook>();
        body_ = Part(car, "Body", {0.f, 0.f, 0.f}, {2.f, 1.f, 1.f}, Mat("Unlit/Color", Color::Red()));
        // Tells the far look which renderer's material is the paint; the other parts go to the
        // flat call.
        look_->paintRenderer = Ref<Renderer>(body_);
        Part(car, "Trim", {0.f, -0.6f, 0.f}, {2.2f, 0.2f, 1.1f}, Mat("Standard", Color::Blue()));
        roof_ = &Part(car, "Roof", {0.f, 0.6f, 0.f}, {1.f, 0.2f, 0.8f}, Mat("Standard", Color::Green()))->object();
        world().Step();
    }
    World& world() { return *rw_.world; }
    // Place and size are set after parenting, so they are relative to the car: the roof at y = 0.6
    // stands at (0, 0.6, 10) in the world. The parts share one unit box, which makes the scale
    // their size in metres.
    MeshRenderer* Part(Object& car, const char* name, Vector3 at, Vector3 size, std::shared_ptr<Material> m) {
        Object& o = world().CreateObject(name);
        o.transform().SetParent(&car.transform(), false);
        o.transform().SetLocalPosition(at);
        o.transform().SetLocalScale(size);
        o.AddComponent<MeshFilter>()->mesh = box_;
        auto* r = o.AddComponent<MeshRenderer>();
        r->sharedMaterials = {std::move(m)};
        return r;
    }
    // The capture has to come first, since it draws the frame whose calls are then counted. Each
    // call also replaces centre_, so a colour check speaks of the latest call.
    int DrawCalls() {
        centre_ = rw_.renderer->Capture().GetPixel(kWidth / 2, kHeight / 2);
        return rw_.renderer->LastFrame().drawCalls;
    }

    test::RenderedWorld rw_;
    std::shared_ptr<Mesh> box_;
    // These pointers own nothing; the objects and components belong to the world held in rw_.
    FarLook* look_ = nullptr;
    MeshRenderer* body_ = nullptr;
    Object* roof_ = nullptr;
    Color centre_;
};

TEST_F(FarLookTest, FarAwayTheMergedModelStandsInForEveryPart) {
    look_->belowPixels = 0.f;  // never far
    // One call for each of the body, trim and roof.
    EXPECT_EQ(DrawCalls(), 3);
    EXPECT_GT(centre_.r, 0.9f);
    look_->belowPixels = 1e6f;  // always far: the red paint and one flat call for trim and roof
    EXPECT_EQ(DrawCalls(), 2);
    EXPECT_GT(centre_.r, 0.9f) << "the paint is the body's own material";
    EXPECT_LT(centre_.g + centre_.b, 0.1f);
    EXPECT_EQ(look_->model().rebuilds, 1) << "the model is kept while the parts stay";

    // The size on screen decides: 160 x 90 pixels with a 60 degree view put the car's 1.6 m
    // radius at about 12 pixels ten metres away.
    look_->belowPixels = 8.f;
    // The car's 12 or so pixels are above a limit of 8, so its parts draw; the limit of 16 below
    // is above the car, so the model takes over.
    EXPECT_EQ(DrawCalls(), 3);
    look_->belowPixels = 16.f;
    EXPECT_EQ(DrawCalls(), 2);

    // A disabled far look draws the parts at any size.
    look_->SetEnabled(false);
    // The limit is still 16, so the three calls come back through the switch alone.
    EXPECT_EQ(DrawCalls(), 3);
}

TEST_F(FarLookTest, ASwitchedPartRemakesTheModel) {
    look_->belowPixels = 1e6f;
    EXPECT_EQ(DrawCalls(), 2);
    // Copied before the roof goes, because the remade model reports its own count.
    const int triangles = static_cast<int>(look_->model().triangles);
    roof_->SetActive(false);
    // Still two calls: the trim keeps the flat one alive without the roof.
    EXPECT_EQ(DrawCalls(), 2);
    // The first build and one remake. The model is made again when its parts change, not on each
    // frame.
    EXPECT_EQ(look_->model().rebuilds, 2);
    EXPECT_LT(static_cast<int>(look_->model().triangles), triangles);

    // A new paint (a recoloured car's own copy) is what the far model shows.
    body_->sharedMaterials = {Mat("Unlit/Color", Color::Green())};
    // Called to refresh centre_ after the body's material was replaced; the count is of no
    // interest here.
    DrawCalls();
    EXPECT_GT(centre_.g, 0.9f);
    EXPECT_LT(centre_.r, 0.1f);
}

TEST_F(FarLookTest, LeftOutPartsAndProjectorsAreHiddenFarAway) {
    // Set before the first capture, so no model is ever built with the roof in it.
    look_->leaveOut = {Ref<Object>(roof_)};
    Object& shadow = world().CreateObject("Shadow");
    shadow.transform().SetParent(&look_->transform(), false);
    shadow.transform().SetLocalPosition({0.f, 2.f, 0.f});
    shadow.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    auto* projector = shadow.AddComponent<Projector>();
    projector->material = Mat("Projector/Multiply", {0.5f, 0.5f, 0.5f, 1.f});
    projector->orthographic = true;
    projector->orthographicSize = 2.f;
    // The projector looks straight down from y = 2, so a range of 4 reaches y = -2 and takes in
    // all the parts, which lie between -0.7 and 0.7.
    projector->farClipPlane = 4.f;
    // A number plate: a world-space canvas in front of the body.
    Object& plate = world().CreateObject("Plate", &look_->transform());
    plate.transform().SetLocalPosition({0.f, 0.f, -0.6f});
    // At this scale the 100 x 40 canvas measures 1 x 0.4 metres.
    plate.transform().SetLocalScale(Vector3(0.01f));
    auto* canvas = plate.AddComponent<Canvas>();
    canvas->renderMode = Canvas::WorldSpace;
    plate.AddComponent<RectTransform>()->sizeDelta = {100.f, 40.f};
    Object& letters = world().CreateObject("Letters", &plate.transform());
    letters.AddComponent<RectTransform>();
    letters.AddComponent<Text>()->text = "RQ";
    look_->belowPixels = 0.f;
    const int near = DrawCalls();
    // The parts alone take three calls, so the projector and the plate must add at least two more.
    EXPECT_GT(near, 4) << "the projector shades the parts near by, the plate shows its letters";
    look_->belowPixels = 1e6f;
    EXPECT_EQ(DrawCalls(), 2) << "paint, and the trim alone in the flat call; no projector, no plate";
    ASSERT_TRUE(look_->model().mesh);
    // The body ends at y = 0.5 and the roof would reach 0.6 + 0.1 = 0.7; 0.55 tells the two apart.
    EXPECT_LT(look_->model().mesh->bounds.max().y, 0.55f) << "the roof is not in the model";
    EXPECT_TRUE(gfx::MeshDataOf(*look_->model().mesh)->indices.empty()) << "only the GPU keeps a drawn far model";
}

}  // namespace
}  // namespace rq
