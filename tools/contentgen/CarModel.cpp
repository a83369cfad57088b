/*
 * Turns a set of car measurements into meshes and pictures for the body, glass, trim, tuning
 * parts, wheels and cabin. BuildCar runs a Car object through its part methods. A part is
 * assembled in its own MeshBuilder and handed back as mesh data, and BuildCar files it under the
 * car's name. The parts fit together because they derive positions from the same measurements and
 * helpers such as P, CabinHalfAt and CabinOutline, so a changed offset in one method often has a
 * partner in another. LayoutOf repeats some of that arithmetic to say where wheels, lamps, needles
 * and plates belong. For the body, the charts must be packed before the picture is painted, since
 * the painter looks up where they landed.
 */
#include "tools/contentgen/CarModel.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "tools/contentgen/MeshBuilder.h"
#include "tools/contentgen/Noise.h"
#include "tools/contentgen/TextureKit.h"

namespace rq::contentgen {

namespace {

constexpr float kPi = 3.14159265358979f;
// Painted parts other than the body sample this white corner of the body's atlas, so one paint
// material serves them all and brush strokes land only on the body.
constexpr float kAtlasReserved = 0.94f;
// 0.97 lies midway between kAtlasReserved and the picture's edge. In the 1024 texel atlas that is
// about texel 993, some 30 texels past the 0.94 limit handed to PackCharts, so filtering does not
// pull in neighbouring paint. It is white because BodyAtlas starts from a white image.
const Vector2 kPlainPaintUv{0.97f, 0.97f};

// Material slots shared by the families (the prefab's material lists follow these).
enum PartSlot { kPaint = 0, kPlastic = 1, kMetal = 2, kLamp = 3 };

// The matrix is translate * Y * X * Z, so a point is rolled about Z first, then pitched about X,
// then turned about Y, and moved last. Swapping the calls changes the result as soon as two of the
// angles are non-zero. Angles come in as degrees and glm wants radians.
Matrix4 Placement(Vector3 position, Vector3 eulerDegrees) {
    Matrix4 m = glm::translate(Matrix4(1.f), position);
    m = glm::rotate(m, eulerDegrees.y * kPi / 180.f, Vec3::up);
    m = glm::rotate(m, eulerDegrees.x * kPi / 180.f, Vec3::right);
    m = glm::rotate(m, eulerDegrees.z * kPi / 180.f, Vec3::forward);
    return m;
}

// A rounded box placed and turned; painted boxes take the plain paint texel.
void Box(MeshBuilder& b, int slot, Vector3 center, Vector3 half, float radius, Vector3 euler = Vector3(0.f),
         int segments = 2) {
    b.Slot(slot);
    // Remembering the count before adding the box limits the transform and the UV override below
    // to this box's own vertices; parts already in the builder stay where they are.
    const std::uint32_t first = b.VertexCount();
    // The box is built round the origin so that the angles turn it about its own centre. Built at
    // its final place, it would swing round the car's origin instead.
    b.RoundedBox(Vector3(0.f), half, radius, segments);
    b.TransformFrom(first, Placement(center, euler));
    if (slot == kPaint) b.SetUv(first, kPlainPaintUv);
}

// A box on both sides of the car (x mirrored).
void BoxPair(MeshBuilder& b, int slot, Vector3 center, Vector3 half, float radius, Vector3 euler = Vector3(0.f)) {
    Box(b, slot, center, half, radius, euler);
    // A mirror in x keeps a turn about X but reverses turns about Y and Z, hence the two signs.
    // The second box is built anew and turned rather than scaled by -1, so its triangles keep
    // their winding. A centre with x = 0 would give two boxes in the same place.
    Box(b, slot, {-center.x, center.y, center.z}, half, radius, {euler.x, -euler.y, -euler.z});
}

// A short cylinder whose visible face is at center and whose body runs back from there by depth,
// against the axis. A lamp at z + 0.028 with depth 0.01 therefore fills z + 0.018 to z + 0.028.
// Profile points are (radius, distance along the axis).
void Disc(MeshBuilder& b, int slot, Vector3 center, Vector3 axis, float radius, float depth, int sides = 20) {
    b.Slot(slot);
    const std::uint32_t first = b.VertexCount();
    b.Lathe(center - glm::normalize(axis) * depth, axis,
            {{0.f, 0.f}, {radius, 0.f}, {radius, 0.f}, {radius, depth}, {radius, depth}, {0.f, depth}}, sides, true);
    if (slot == kPaint) b.SetUv(first, kPlainPaintUv);
}

// Same pattern as Box and Disc: select the slot, note the vertex count, add the shape, then move
// painted vertices to the plain white texel. No transform is needed, as the end points are already
// in car space.
void TubeIn(MeshBuilder& b, int slot, Vector3 from, Vector3 to, float radius, int sides = 10) {
    b.Slot(slot);
    const std::uint32_t first = b.VertexCount();
    b.Tube(from, to, radius, sides);
    if (slot == kPaint) b.SetUv(first, kPlainPaintUv);
}

// Car space has x to the car's right (the driver sits at negative x), y up and z towards the nose.
// In the side profiles a Point2 holds (z, y), so its x member is a position along the car, not
// across it.
class Car {
public:
    explicit Car(const CarMeasures& s) : s_(s), g_(s.groundY) {}

    // Takes a height above the ground and adds the ground offset. Heights that already contain g_,
    // such as those from CabinFootY or DriverSeat, must not pass through here or they would be
    // shifted twice. With the trail car's groundY of -0.66, the roof at 1.72 ends up at y = 1.06.
    Vector3 P(float x, float yAboveGround, float z) const { return {x, yAboveGround + g_, z}; }
    // This is a height above the ground, without g_, so callers either pass it to P or add g_
    // themselves.
    float WheelCentreY() const { return s_.wheelRadius; }

    // ---- body shell
    std::vector<Point2> LowerOutline() const {
        // The outline runs forwards along the sill and over both arches, up the nose, back over
        // the bonnet and belt line, and down the tail. The points must stay in that order, because
        // consecutive ones form the edges that get extruded.
        std::vector<Point2> o;
        const float cy = WheelCentreY() + g_, sill = s_.sillY + g_;
        const float r = s_.archRadius;
        // Alpha is the angle at which the arch circle crosses the sill line, so the arc starts and
        // ends exactly on the sill. For the trail car the sill is 0.04 above the wheel centre and
        // the radius is 0.46, giving about 5 degrees and an arc from 175 over the top to 5. The
        // clamp keeps asin in its domain, limiting alpha to about 64 degrees, when the sill is too
        // far from the wheel centre for the circle to reach.
        const float alpha = std::asin(std::clamp((sill - cy) / r, -0.9f, 0.9f)) * 180.f / kPi;
        o.push_back({s_.rearZ + 0.06f, sill});
        // Going from 180 - alpha down to alpha walks the arch from its rear foot over the top to
        // its front foot, in step with the sill's rear-to-front direction. The rear axle has to
        // come before the front one for the same reason.
        AppendArc(&o, {s_.rearAxleZ, cy}, r, 180.f - alpha, alpha, 18);
        AppendArc(&o, {s_.frontAxleZ, cy}, r, 180.f - alpha, alpha, 18);
        o.push_back({s_.frontZ - 0.06f, sill});
        o.push_back({s_.frontZ, sill + 0.12f});
        o.push_back({s_.frontZ, s_.bonnetFrontY + g_ - 0.05f});
        o.push_back({s_.frontZ - 0.08f, s_.bonnetFrontY + g_});
        o.push_back({s_.windshieldBaseZ + 0.05f, s_.beltY + g_ - 0.02f});
        // This point and the next lie exactly at belt height, and Body recognises the tub's open
        // top by that height. Lowering either one would turn the edge between them into an
        // ordinary closed edge.
        o.push_back({s_.windshieldBaseZ - 0.1f, s_.beltY + g_});
        o.push_back({s_.rearZ + 0.04f, s_.beltY + g_});
        o.push_back({s_.rearZ, s_.beltY + g_ - 0.05f});
        o.push_back({s_.rearZ, sill + 0.1f});
        return o;
    }

    // The cabin's foot reaches below the belt line, behind the tub's sides, so no gap shows
    // where the two meet.
    float CabinFootY() const { return s_.beltY + g_ - 0.12f; }

    // Half the cabin's width at height y, shrinking in a straight line from foot to roof. Unlike P
    // it expects y with the ground offset already added. For the trail car it gives 0.82 at the
    // foot, 0.808 at the belt and 0.74 at the roof. The 0.02 and cabinTumble must match what Body
    // passes to ExtrudeProfile, or glass, mirrors and rails leave the cabin's surface. The roof
    // has to be higher than the foot, as their difference is the divisor.
    float CabinHalfAt(float y) const {
        const float foot = CabinFootY(), roof = s_.roofY + g_;
        return (s_.halfWidth - 0.02f) - s_.cabinTumble * (y - foot) / (roof - foot);
    }

    // Glass reads these corners by index: 0 and 1 are the windscreen's foot and top, 2 and 3 the
    // rear end of the roof and the rear foot. The closing edge from 3 back to 0 lies at foot
    // height, which is how Body finds the side to leave open.
    std::vector<Point2> CabinOutline() const {
        const float belt = CabinFootY(), roof = s_.roofY + g_;
        return {{s_.windshieldBaseZ, belt}, {s_.windshieldTopZ, roof}, {s_.roofRearZ, roof}, {s_.rearZ + 0.03f, belt}};
    }

    gfx::MeshData Body(bool cheap, gfx::Image* atlas) {
        MeshBuilder b(cheap ? std::string("lod:40") : s_.name + "_body");
        b.Slot(0);
        // The tub is open under the cabin and the cabin open at its foot, so from the driver's
        // seat the inside of the car shows.
        const float belt = s_.beltY + g_;
        // An edge counts as open when both of its ends are at belt height; the small tolerance
        // absorbs float rounding. Edges with one end there, such as the slope at the back of the
        // bonnet, stay closed.
        const auto openTop = [belt](Point2 a, Point2 c) { return a.y > belt - 1e-4f && c.y > belt - 1e-4f; };
        const float foot = CabinFootY();
        const auto openFoot = [foot](Point2 a, Point2 c) { return a.y < foot + 1e-4f && c.y < foot + 1e-4f; };
        // The cheap version differs by a thinned outline and one bevel segment instead of three;
        // the width, radius and open edge are shared with the detailed tub.
        b.ExtrudeProfile(Simplify(LowerOutline(), cheap), s_.halfWidth, 0.f, s_.edgeRadius, cheap ? 1 : 3, openTop);
        // The tub's two side charts are the newest ones at this moment. The indices must be taken
        // here, because extruding the cabin below adds more charts and the same arithmetic would
        // then point at the cabin.
        const int lowerLeft = b.ChartCount() - 2, lowerRight = b.ChartCount() - 1;
        b.ExtrudeProfile(CabinOutline(), s_.halfWidth - 0.02f, s_.cabinTumble, cheap ? 0.04f : 0.06f, cheap ? 1 : 3,
                         openFoot);
        // Packing has to come after both extrusions, so that the charts exist, and before
        // BodyAtlas, which asks where a chart landed in the picture.
        b.PackCharts(0.008f, kAtlasReserved);
        // The caller passes null when it wants just the mesh, as BuildCar does for the cheap body;
        // the picture is then not painted at all.
        if (atlas) *atlas = BodyAtlas(b, lowerLeft, lowerRight);
        return b.Build();
    }

    // Keeps the first point, every third one after it and the last. An outline of 11 points is
    // reduced to indices 0, 3, 6, 9 and 10. Holding on to both ends keeps the closing edge at the
    // tail in place.
    static std::vector<Point2> Simplify(const std::vector<Point2>& o, bool cheap) {
        if (!cheap) return o;
        std::vector<Point2> out;
        for (size_t i = 0; i < o.size(); ++i) {
            if (i % 3 == 0 || i + 1 == o.size() || i < 1) out.push_back(o[i]);
        }
        return out;
    }

    // The body's painted picture: white paint with panel gaps, door shuts and a little road dirt
    // low down on the sides, drawn into the side charts.
    gfx::Image BodyAtlas(const MeshBuilder& b, int left, int right) const {
        const int size = 1024;
        gfx::Image img(size, size, Color::White());
        // Draws a line by stamping small squares at 201 evenly spaced points. A width of 2 gives r
        // = 1 and so a square 3 texels wide; 1.5 rounds up to the same. Steps further apart than
        // the square is wide would leave gaps, which for 3 texels happens beyond a line length of
        // about 600 texels.
        const auto line = [&](int chart, float side, Point2 p0, Point2 p1, float widthPx, Color c) {
            const int steps = 200;
            for (int i = 0; i <= steps; ++i) {
                const Point2 p = p0 + (p1 - p0) * (static_cast<float>(i) / steps);
                // The side charts are laid out with z times the side's sign as their horizontal
                // axis, so one set of door coordinates serves both sides if it is multiplied by
                // side here.
                const Vector2 uv = b.ChartToAtlas(chart, Vector2(p.x * side, p.y));
                const int cx = static_cast<int>(uv.x * size), cy = static_cast<int>(uv.y * size);
                const int r = static_cast<int>(std::ceil(widthPx * 0.5f));
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) img.SetPixel(cx + dx, cy + dy, c);
            }
        };
        const Color gap(0.22f, 0.22f, 0.23f, 1.f);
        const float sill = s_.sillY + g_ + 0.06f, belt = s_.beltY + g_ - 0.03f;
        for (int chart : {left, right}) {
            const float side = chart == left ? -1.f : 1.f;
            // Doors: front edge behind the front arch, shuts at each pillar.
            std::vector<float> shuts{s_.windshieldBaseZ - 0.05f};
            // The pillars must be listed from front to rear. The last entry is taken below as the
            // end of the doors, and Glass relies on the same order for its panes.
            for (float z : s_.pillarsZ) shuts.push_back(z);
            for (size_t i = 0; i < shuts.size(); ++i) {
                const float z = shuts[i];
                // A shut that falls at or behind the front of the rear arch starts just above the
                // arch instead of at the sill, where there is no panel to draw on. On the trail
                // car the limit is -1.2 + 0.46 + 0.05 = -0.69, so its pillar at -0.6 still runs
                // down to the sill.
                const bool overArch = z < s_.rearAxleZ + s_.archRadius + 0.05f;
                const float bottom = overArch ? s_.archRadius + WheelCentreY() + g_ + 0.02f : sill;
                line(chart, side, {z, bottom}, {z, belt}, 2.f, gap);
            }
            // The sill line joins the front shut to the rearmost pillar. A car without pillars
            // gets a door ending 1.0 behind the foot of the windscreen.
            const float doorsEnd = s_.pillarsZ.empty() ? s_.windshieldBaseZ - 1.f : s_.pillarsZ.back();
            line(chart, side, {shuts.front(), sill}, {doorsEnd, sill}, 2.f, gap);
            // Fuel flap on the right rear wing.
            if (side > 0.f) {
                const Point2 c{s_.rearAxleZ - 0.1f, belt - 0.16f};
                // The round flap is drawn as 64 short chords of a circle with radius 0.07, each
                // passed to the line stamper.
                for (int a = 0; a < 64; ++a) {
                    const float t0 = a * 2.f * kPi / 64.f, t1 = (a + 1) * 2.f * kPi / 64.f;
                    line(chart, side, c + Point2(std::cos(t0), std::sin(t0)) * 0.07f,
                         c + Point2(std::cos(t1), std::sin(t1)) * 0.07f, 1.5f, gap);
                }
            }
        }
        // A faint darkening towards the sills where the road throws dirt.
        for (int chart : {left, right}) {
            const float side = chart == left ? -1.f : 1.f;
            for (float y = s_.sillY + g_; y < s_.sillY + g_ + 0.25f; y += 0.004f) {
                // The factor rises linearly from 0.88 at the sill to 1 at 0.25 above it; halfway
                // up it is 0.94. It multiplies the colour already there, so this pass has to
                // follow the gap lines, which then keep showing through the dirt.
                const float k = 1.f - 0.12f * (1.f - (y - (s_.sillY + g_)) / 0.25f);
                for (float z = s_.rearZ; z < s_.frontZ; z += 0.004f) {
                    const Vector2 uv = b.ChartToAtlas(chart, Vector2(z * side, y));
                    const int px = static_cast<int>(uv.x * size), py = static_cast<int>(uv.y * size);
                    // The samples cover the full rectangle from tail to nose, so a position may
                    // map outside the picture. Skipping it here keeps GetPixel and SetPixel within
                    // bounds.
                    if (px < 0 || py < 0 || px >= size || py >= size) continue;
                    Color c = img.GetPixel(px, py);
                    // The noise is sampled with z rather than z * side, so both sides carry the
                    // same dirt pattern. The car's seed makes it differ from one model to the
                    // next.
                    const float n = 0.9f + 0.1f * Fbm(z * 0.3f, y * 0.3f, 8, 3, s_.seed);
                    img.SetPixel(px, py, Color(c.r * k * n, c.g * k * n, c.b * k * n, 1.f));
                }
            }
        }
        return img;
    }

    // ---- glass: windscreen, rear window and the side windows between the pillars
    gfx::MeshData Glass() {
        MeshBuilder b(s_.name + "_glass");
        const std::vector<Point2> c = CabinOutline();
        const float belt = s_.beltY + g_ + 0.05f, top = s_.roofY + g_ - 0.08f;
        // Gives the z of the windscreen's slope at height y, moved back by 0.09 to leave room for
        // the front pillar. For the trail car at the glass's lower edge, 0.17 above the cabin's
        // foot, that is 0.72 - 0.62 * 0.17 / 0.8 - 0.09, about 0.50. rearEdge does the same for
        // the tail, moved forwards.
        const auto frontEdge = [&](float y) {
            return c[0].x + (c[1].x - c[0].x) * (y - c[0].y) / (c[1].y - c[0].y) - 0.09f;
        };
        const auto rearEdge = [&](float y) {
            return c[3].x + (c[2].x - c[3].x) * (y - c[3].y) / (c[2].y - c[3].y) + 0.09f;
        };
        // The huge values at both ends stand for no pillar. The min and max below then fall back
        // to the sloping front and rear edges, so the outer panes need no code of their own. With
        // an empty pillar list a single pane spans the whole side.
        std::vector<float> cuts{1e9f};
        for (float z : s_.pillarsZ) cuts.push_back(z);
        cuts.push_back(-1e9f);
        for (float side : {-1.f, 1.f}) {
            for (size_t i = 0; i + 1 < cuts.size(); ++i) {
                // A pane stops 0.05 short of a pillar's centre, which leaves 0.1 of bodywork
                // between neighbours. The trail car's pillar at -0.6 gives one pane ending at
                // -0.55 and the next starting at -0.65. The end markers are left as they are.
                const float z0 = cuts[i] - (i == 0 ? 0.f : 0.05f),
                            z1 = cuts[i + 1] + (i + 2 == cuts.size() ? 0.f : 0.05f);
                const Point2 q[4] = {{std::min(z0, frontEdge(belt)), belt},
                                     {std::min(z0, frontEdge(top)), top},
                                     {std::max(z1, rearEdge(top)), top},
                                     {std::max(z1, rearEdge(belt)), belt}};
                std::uint32_t v[4];
                for (int k = 0; k < 4; ++k) {
                    // The glass floats 0.006 outside the cabin's side. Lying exactly in that
                    // surface, the two would flicker against each other.
                    v[k] = b.Vertex({side * (CabinHalfAt(q[k].y) + 0.006f), q[k].y, q[k].x}, {side, 0.f, 0.f},
                                    Vector2(q[k].x, q[k].y));
                }
                // The corner order is the same on both sides of the car; the normal passed last is
                // what tells them apart.
                b.Quad(v[0], v[1], v[2], v[3], {side, 0.f, 0.f});
            }
        }
        // Windscreen (front face of the cabin) and rear window.
        const auto face = [&](Point2 lo, Point2 hi, float inset) {
            // Takes the lower and upper end of a sloping edge as (z, y) and pulls both in along
            // the slope, which leaves a strip of bodywork above and below the pane.
            const Point2 d = glm::normalize(hi - lo);
            const Point2 a = lo + d * inset, e = hi - d * inset;
            Point2 n(d.y, -d.x);
            // Of the two perpendiculars, this picks the one pointing away from the car's middle.
            // It relies on the windscreen's foot having a positive z and the rear window's a
            // negative one. For the trail car the windscreen's normal is about (0.79, 0.61) in (z,
            // y), forwards and up.
            if (n.x * (lo.x > 0.f ? 1.f : -1.f) < 0.f) n = -n;
            const Vector3 normal(0.f, n.y, n.x);
            std::uint32_t v[4];
            // Together with the signs below, this walks the pane as lower left, upper left, upper
            // right, lower right. The widths are taken at the height of the corner, so the pane
            // narrows with the cabin.
            const Point2 pts[4] = {a, e, e, a};
            const float sides[4] = {-1.f, -1.f, 1.f, 1.f};
            for (int k = 0; k < 4; ++k) {
                const float x = sides[k] * (CabinHalfAt(pts[k].y) - 0.09f);
                v[k] = b.Vertex(Vector3(x, pts[k].y, pts[k].x) + normal * 0.008f, normal, Vector2(x, pts[k].y));
            }
            b.Quad(v[0], v[1], v[2], v[3], normal);
        };
        face(c[0], c[1], 0.07f);
        face(c[3], c[2], 0.07f);
        return b.Build();
    }

    // ---- trim: grille, arch flares, handles, wipers, underbody, exhaust, plates' holders
    gfx::MeshData Trim() {
        MeshBuilder b(s_.name + "_trim");
        const float hw = s_.halfWidth;
        // Grille between the headlights.
        const float gy = (s_.sillY + s_.bonnetFrontY) * 0.5f + 0.1f;
        Box(b, kPlastic, P(0.f, gy, s_.frontZ + 0.01f), {hw * 0.42f, 0.13f, 0.03f}, 0.02f);
        // The four bars sit at -0.09, -0.03, 0.03 and 0.09 from the grille's middle, inside its
        // half height of 0.13. Their front is at 0.047 from frontZ against 0.04 for the plate
        // behind, so they stand out by 0.007.
        for (int i = 0; i < 4; ++i) {
            Box(b, kMetal, P(0.f, gy - 0.09f + i * 0.06f, s_.frontZ + 0.035f), {hw * 0.4f, 0.008f, 0.012f}, 0.004f,
                Vector3(0.f), 1);
        }
        // Wheel arch flares: black plastic round each arch.
        for (float axle : {s_.frontAxleZ, s_.rearAxleZ}) {
            // Flares are built per side rather than through BoxPair, because they are curved
            // strips with normals that depend on the side.
            for (float side : {-1.f, 1.f}) Flare(b, axle, side);
        }
        // Door handles on each door.
        std::vector<float> doors{s_.windshieldBaseZ - 0.05f};
        for (float z : s_.pillarsZ) doors.push_back(z);
        // A handle goes 0.12 ahead of the rear edge of a door, where a door is the stretch between
        // two neighbouring entries. The second condition allows one pass when there are no
        // pillars, and the door is then taken to be 1.0 long. On the trail car the entries are
        // 0.67 and -0.6, so there is one handle per side at -0.48.
        for (size_t i = 0; i + 1 < doors.size() || (i == 0 && doors.size() == 1); ++i) {
            const float z = (i + 1 < doors.size() ? doors[i + 1] : doors[i] - 1.f) + 0.12f;
            BoxPair(b, kMetal, P(hw + 0.01f, s_.beltY - 0.1f, z), {0.012f, 0.018f, 0.08f}, 0.008f);
        }
        // Wipers lying at the foot of the windscreen.
        for (float x : {-0.45f, 0.15f}) {
            Box(b, kPlastic, P(x, s_.beltY + 0.02f, s_.windshieldBaseZ + 0.02f), {0.3f, 0.008f, 0.012f}, 0.004f,
                {0.f, 8.f, 0.f}, 1);
        }
        // Window surrounds: thin black strips along the belt.
        BoxPair(b, kPlastic,
                P(CabinHalfAt(s_.beltY + g_) + 0.004f, s_.beltY + 0.035f, (s_.windshieldBaseZ + s_.rearZ) * 0.5f),
                {0.01f, 0.012f, (s_.windshieldBaseZ - s_.rearZ) * 0.5f - 0.08f}, 0.005f);
        // Underbody and fuel tank, so the car is closed from below.
        Box(b, kPlastic, P(0.f, s_.sillY + 0.02f, (s_.frontZ + s_.rearZ) * 0.5f),
            {hw - 0.1f, 0.06f, (s_.frontZ - s_.rearZ) * 0.5f - 0.15f}, 0.03f);
        // Axles and differentials (seen under the car).
        for (float axle : {s_.frontAxleZ, s_.rearAxleZ}) {
            // The axle tube stops 0.1 short of the wheel centres on both sides, so its ends stay
            // hidden inside the wheels.
            TubeIn(b, kMetal, P(-s_.halfTrack + 0.1f, WheelCentreY(), axle),
                   P(s_.halfTrack - 0.1f, WheelCentreY(), axle), 0.04f);
            b.Slot(kMetal);
            Box(b, kMetal, P(0.f, WheelCentreY(), axle), {0.12f, 0.1f, 0.12f}, 0.06f);
        }
        // Exhaust tip under the rear.
        TubeIn(b, kMetal, P(hw * 0.55f, s_.sillY - 0.02f, s_.rearZ + 0.4f),
               P(hw * 0.55f, s_.sillY - 0.02f, s_.rearZ - 0.06f), 0.04f, 12);
        // Rear door handle and, on the compact car, the spare wheel on its carrier.
        Box(b, kMetal, P(0.f, s_.beltY - 0.07f, s_.rearZ - 0.012f), {0.1f, 0.015f, 0.012f}, 0.006f);
        if (s_.spareOnTailgate) {
            b.Slot(kPlastic);
            // The spare is slightly smaller than a road wheel. Its lathe axis points backwards, so
            // the profile's second number is the distance behind the start, and the wheel ends
            // 0.05 + 0.25 = 0.3 behind the tail.
            const float r = s_.wheelRadius * 0.95f;
            b.Lathe(P(0.f, s_.beltY - 0.02f, s_.rearZ - 0.05f), {0.f, 0.f, -1.f},
                    {{0.f, 0.f},
                     {r * 0.6f, 0.f},
                     {r, 0.03f},
                     {r + 0.02f, 0.12f},
                     {r, 0.22f},
                     {r * 0.6f, 0.25f},
                     {0.f, 0.25f}},
                    24, true);
        }
        return b.Build();
    }

    void Flare(MeshBuilder& b, float axle, float side) {
        b.Slot(kPlastic);
        const float cy = WheelCentreY() + g_, r0 = s_.archRadius, r1 = s_.archRadius + 0.09f;
        const float sill = s_.sillY + g_;
        // The same crossing angle as in LowerOutline, here in radians, so a flare ends where the
        // arch cut meets the sill. A change to one formula needs the same change in the other.
        const float alpha = std::asin(std::clamp((sill - cy) / r0, -0.9f, 0.9f));
        // The strip starts 0.04 inside the body's side and ends 0.045 outside it. The buried inner
        // edge hides the joint with the panel.
        const float x0 = side * (s_.halfWidth - 0.04f), x1 = side * (s_.halfWidth + 0.045f);
        const int steps = 16;
        for (int i = 0; i < steps; ++i) {
            // Splits the arch into 16 equal parts, from the front foot over the top to the rear
            // one. For the trail car a part covers about 10.6 degrees.
            const float a0 = alpha + (kPi - 2.f * alpha) * i / steps,
                        a1 = alpha + (kPi - 2.f * alpha) * (i + 1) / steps;
            const Vector3 d0(0.f, std::sin(a0), std::cos(a0)), d1(0.f, std::sin(a1), std::cos(a1));
            const Vector3 c(0.f, cy, axle);
            // The three faces create their own vertices, which keeps the edges between them sharp.
            // Neighbouring parts compute the same direction at their shared angle, so the shading
            // still runs smoothly round the arch.
            const auto v = [&](float x, Vector3 d, float r, Vector3 n) {
                return b.Vertex(c + d * r + Vector3(x, 0.f, 0.f), n, {0.f, 0.f});
            };
            // Outer face, underside (over the tyre) and top edge.
            b.Quad(v(x1, d0, r0, {side, 0, 0}), v(x1, d1, r0, {side, 0, 0}), v(x1, d1, r1, {side, 0, 0}),
                   v(x1, d0, r1, {side, 0, 0}), {side, 0.f, 0.f});
            b.Quad(v(x0, d0, r0, -d0), v(x1, d0, r0, -d0), v(x1, d1, r0, -d1), v(x0, d1, r0, -d1), -(d0 + d1));
            b.Quad(v(x0, d0, r1, d0), v(x1, d0, r1, d0), v(x1, d1, r1, d1), v(x0, d1, r1, d1), d0 + d1);
        }
    }

    // ---- lamps and bumpers: the tuning families, three alternatives each
    gfx::MeshData Headlights(int kind) {
        MeshBuilder b(s_.name + "_headlights" + std::to_string(kind));
        const float y = (s_.sillY + s_.bonnetFrontY) * 0.5f + 0.12f, z = s_.frontZ;
        const float x = s_.halfWidth * 0.7f;
        for (float side : {-1.f, 1.f}) {
            // The two sides get different slots, 4 and 5, so one indicator can be given another
            // material than the other.
            const int indicator = side < 0.f ? kLamp + 1 : kLamp + 2;  // left, right
            if (kind == 0) {                                           // twin round lamps in chrome rings
                for (float dx : {-0.08f, 0.1f}) {
                    Disc(b, kMetal, P(side * (x + dx * side), y, z + 0.01f), {0, 0, 1}, 0.085f, 0.02f);
                    Disc(b, kLamp, P(side * (x + dx * side), y, z + 0.028f), {0, 0, 1}, 0.07f, 0.01f);
                }
                Box(b, indicator, P(side * (x + 0.24f), y - 0.04f, z - 0.02f), {0.04f, 0.03f, 0.03f}, 0.01f);
            } else if (kind == 1) {  // square lamp units
                Box(b, kMetal, P(side * x, y, z + 0.01f), {0.17f, 0.08f, 0.02f}, 0.015f);
                Box(b, kLamp, P(side * x, y, z + 0.03f), {0.15f, 0.065f, 0.01f}, 0.01f);
                Box(b, indicator, P(side * (x + 0.2f), y, z), {0.035f, 0.06f, 0.03f}, 0.01f);
            } else {  // slim light bars with a daytime strip
                Box(b, kPlastic, P(side * x, y + 0.02f, z + 0.01f), {0.2f, 0.045f, 0.02f}, 0.015f);
                Box(b, kLamp, P(side * x, y + 0.02f, z + 0.03f), {0.18f, 0.03f, 0.01f}, 0.01f);
                Box(b, indicator, P(side * x, y - 0.04f, z + 0.025f), {0.18f, 0.01f, 0.01f}, 0.005f);
            }
        }
        return b.Build();
    }

    gfx::MeshData TailLights(int kind) {
        // Slots: housing, tail and brake lens, left indicator, right indicator, reversing lamp.
        MeshBuilder b(s_.name + "_taillights" + std::to_string(kind));
        // Housings are centred on this plane and lenses 0.015 behind it. With half depths of 0.02
        // and 0.01 the lenses stick out 0.005 past the housing and are not swallowed by it.
        const float z = s_.rearZ - 0.005f, x = s_.halfWidth - 0.1f;
        for (float side : {-1.f, 1.f}) {
            const int indicator = side < 0.f ? kLamp + 1 : kLamp + 2;
            if (kind == 0) {  // tall lamps at the corners
                // The housing covers belt height down to 0.4 below it. The three lenses fill 0.01
                // to 0.19, 0.20 to 0.28 and 0.30 to 0.38 below the belt, so narrow dark strips
                // remain between them.
                Box(b, kPlastic, P(side * x, s_.beltY - 0.2f, z), {0.075f, 0.2f, 0.02f}, 0.015f);
                Box(b, kLamp, P(side * x, s_.beltY - 0.1f, z - 0.015f), {0.065f, 0.09f, 0.01f}, 0.01f);
                Box(b, indicator, P(side * x, s_.beltY - 0.24f, z - 0.015f), {0.065f, 0.04f, 0.01f}, 0.01f);
                Box(b, kLamp + 3, P(side * x, s_.beltY - 0.34f, z - 0.015f), {0.065f, 0.04f, 0.01f}, 0.01f);
            } else if (kind == 1) {  // square clusters
                Box(b, kPlastic, P(side * (x - 0.05f), s_.beltY - 0.17f, z), {0.13f, 0.11f, 0.02f}, 0.02f);
                Box(b, kLamp, P(side * (x - 0.02f), s_.beltY - 0.14f, z - 0.015f), {0.09f, 0.07f, 0.01f}, 0.01f);
                Box(b, indicator, P(side * (x - 0.14f), s_.beltY - 0.14f, z - 0.015f), {0.03f, 0.07f, 0.01f}, 0.01f);
                Box(b, kLamp + 3, P(side * (x - 0.05f), s_.beltY - 0.25f, z - 0.015f), {0.12f, 0.02f, 0.01f}, 0.008f);
            } else {  // light strips with round lamps
                Box(b, kPlastic, P(side * (x - 0.1f), s_.beltY - 0.12f, z), {0.2f, 0.05f, 0.02f}, 0.02f);
                Box(b, kLamp, P(side * (x - 0.1f), s_.beltY - 0.12f, z - 0.015f), {0.19f, 0.015f, 0.01f}, 0.006f);
                Disc(b, kLamp, P(side * (x - 0.02f), s_.beltY - 0.24f, z - 0.005f), {0, 0, -1}, 0.05f, 0.015f);
                Disc(b, indicator, P(side * (x - 0.15f), s_.beltY - 0.24f, z - 0.005f), {0, 0, -1}, 0.035f, 0.015f);
                Disc(b, kLamp + 3, P(side * (x - 0.25f), s_.beltY - 0.24f, z - 0.005f), {0, 0, -1}, 0.03f, 0.015f);
            }
        }
        return b.Build();
    }

    gfx::MeshData FrontBumper(int kind) {
        MeshBuilder b(s_.name + "_frontbumper" + std::to_string(kind));
        const float hw = s_.halfWidth, z = s_.frontZ;
        if (kind == 0) {  // moulded plastic bumper with fog lamps
            Box(b, kPlastic, P(0.f, s_.sillY + 0.1f, z + 0.06f), {hw - 0.02f, 0.13f, 0.1f}, 0.06f);
            for (float side : {-1.f, 1.f})
                Disc(b, kLamp, P(side * (hw - 0.22f), s_.sillY + 0.1f, z + 0.16f), {0, 0, 1}, 0.045f, 0.01f);
        } else if (kind == 1) {  // painted bumper with a steel skid plate
            Box(b, kPaint, P(0.f, s_.sillY + 0.12f, z + 0.07f), {hw - 0.01f, 0.12f, 0.1f}, 0.07f);
            // The skid plate is tilted about X and tucked under the nose; its centre lies 0.05
            // behind frontZ and below the sill.
            Box(b, kMetal, P(0.f, s_.sillY - 0.05f, z - 0.05f), {hw * 0.6f, 0.015f, 0.25f}, 0.01f, {-12.f, 0.f, 0.f});
            Box(b, kPlastic, P(0.f, s_.sillY + 0.14f, z + 0.17f), {hw * 0.5f, 0.03f, 0.01f}, 0.01f);
        } else {  // steel bull bar with a winch
            Box(b, kPlastic, P(0.f, s_.sillY + 0.08f, z + 0.08f), {hw - 0.05f, 0.1f, 0.09f}, 0.03f);
            // The uprights stand 0.22 ahead of the nose, beyond the plastic bumper, whose face is
            // at 0.17.
            const float y0 = s_.sillY + 0.05f, y1 = s_.bonnetFrontY - 0.05f, zf = z + 0.22f;
            for (float side : {-1.f, 1.f}) {
                TubeIn(b, kMetal, P(side * 0.35f, y0, zf), P(side * 0.35f, y1, zf), 0.03f);
                TubeIn(b, kMetal, P(side * 0.35f, y1, zf), P(side * 0.12f, y1 + 0.05f, zf), 0.03f);
                TubeIn(b, kMetal, P(side * 0.35f, y0 + 0.1f, zf), P(side * (hw - 0.05f), y0 + 0.1f, z + 0.12f), 0.025f);
                Disc(b, kLamp, P(side * 0.35f, y1 + 0.12f, zf), {0, 0, 1}, 0.06f, 0.06f);
            }
            // The sloping tubes end at y1 + 0.05, which is exactly bonnetFrontY, and 0.12 from the
            // middle. This cross tube joins those two ends, so the numbers must change together.
            TubeIn(b, kMetal, P(-0.12f, s_.bonnetFrontY, zf), P(0.12f, s_.bonnetFrontY, zf), 0.03f);
            Box(b, kMetal, P(0.f, s_.sillY + 0.12f, z + 0.2f), {0.16f, 0.07f, 0.06f}, 0.03f);
        }
        return b.Build();
    }

    gfx::MeshData RearBumper(int kind) {
        MeshBuilder b(s_.name + "_rearbumper" + std::to_string(kind));
        const float hw = s_.halfWidth, z = s_.rearZ;
        if (kind == 0) {
            Box(b, kPlastic, P(0.f, s_.sillY + 0.1f, z - 0.06f), {hw - 0.02f, 0.12f, 0.1f}, 0.06f);
            for (float side : {-1.f, 1.f})
                Box(b, kLamp, P(side * (hw - 0.15f), s_.sillY + 0.12f, z - 0.165f), {0.06f, 0.015f, 0.005f}, 0.004f);
        } else if (kind == 1) {  // painted bumper with a tow hitch
            Box(b, kPaint, P(0.f, s_.sillY + 0.12f, z - 0.06f), {hw - 0.01f, 0.12f, 0.1f}, 0.07f);
            Box(b, kMetal, P(0.f, s_.sillY - 0.02f, z - 0.2f), {0.04f, 0.04f, 0.12f}, 0.01f);
            // The hitch pin stands upright. It runs from sill height to 0.04 above it while the
            // bar's top is at 0.02, so its lower half is sunk in the bar.
            Disc(b, kMetal, P(0.f, s_.sillY + 0.04f, z - 0.3f), {0, 1, 0}, 0.03f, 0.04f, 12);
        } else {  // tubular bumper with a step
            Box(b, kMetal, P(0.f, s_.sillY + 0.1f, z - 0.1f), {hw - 0.03f, 0.08f, 0.08f}, 0.02f);
            Box(b, kPlastic, P(0.f, s_.sillY + 0.19f, z - 0.1f), {hw * 0.4f, 0.01f, 0.07f}, 0.005f);
            for (float side : {-1.f, 1.f}) {
                TubeIn(b, kMetal, P(side * (hw - 0.05f), s_.sillY + 0.1f, z - 0.2f),
                       P(side * 0.25f, s_.sillY + 0.1f, z - 0.2f), 0.03f);
            }
        }
        return b.Build();
    }

    gfx::MeshData SideSkirts(int kind) {
        MeshBuilder b(s_.name + "_sideskirts" + std::to_string(kind));
        // The skirts fill the space between the arches, leaving 0.06 free at both ends. The trail
        // car gets z from -0.68 to 0.68, so the middle is 0 and len, a half length, is 0.68. The
        // arches must not overlap, or len turns negative.
        const float z0 = s_.rearAxleZ + s_.archRadius + 0.06f, z1 = s_.frontAxleZ - s_.archRadius - 0.06f;
        const float zc = (z0 + z1) * 0.5f, len = (z1 - z0) * 0.5f;
        if (kind == 0) {  // plastic sill covers
            BoxPair(b, kPlastic, P(s_.halfWidth - 0.01f, s_.sillY + 0.06f, zc), {0.04f, 0.08f, len}, 0.03f);
        } else if (kind == 1) {  // running boards
            BoxPair(b, kPlastic, P(s_.halfWidth + 0.07f, s_.sillY - 0.04f, zc), {0.1f, 0.02f, len}, 0.015f);
            for (float dz : {-0.6f, 0.6f})
                BoxPair(b, kMetal, P(s_.halfWidth - 0.02f, s_.sillY - 0.03f, zc + dz * len), {0.08f, 0.015f, 0.03f},
                        0.005f);
        } else {  // rock sliders
            for (float side : {-1.f, 1.f}) {
                TubeIn(b, kMetal, P(side * (s_.halfWidth + 0.06f), s_.sillY - 0.02f, z0),
                       P(side * (s_.halfWidth + 0.06f), s_.sillY - 0.02f, z1), 0.035f);
                for (float dz : {-0.8f, 0.f, 0.8f}) {
                    // Short struts tie the slider back to the body. They are placed as fractions
                    // of the half length, so they follow the wheelbase.
                    TubeIn(b, kMetal, P(side * (s_.halfWidth + 0.06f), s_.sillY - 0.02f, zc + dz * len),
                           P(side * (s_.halfWidth - 0.1f), s_.sillY + 0.02f, zc + dz * len), 0.025f);
                }
            }
        }
        return b.Build();
    }

    gfx::MeshData Bonnet(int kind) {
        MeshBuilder b(s_.name + "_bonnet" + std::to_string(kind));
        const float z0 = s_.windshieldBaseZ - 0.05f, z1 = s_.frontZ - 0.05f;
        const float y0 = s_.beltY - 0.01f, y1 = s_.bonnetFrontY;
        // The panel's pitch, from the drop between windscreen and nose. For the trail car that is
        // a drop of 0.07 over 1.03, about 3.9 degrees; the positive angle about X lowers the front
        // end.
        const float slope = std::atan2(y0 - y1, z1 - z0) * 180.f / kPi;
        const Vector3 centre = P(0.f, (y0 + y1) * 0.5f + 0.005f, (z0 + z1) * 0.5f);
        const float hw = s_.halfWidth - 0.07f, len = (z1 - z0) * 0.5f;
        Box(b, kPaint, centre, {hw, 0.02f, len}, 0.02f, {slope, 0.f, 0.f});
        // Repeats the transform Box applies to the main panel, so additions can be placed in the
        // panel's own axes, with y standing off its surface and z towards the nose. The results
        // already contain the ground offset and go straight to Box, with the same slope to lie
        // parallel.
        const Matrix4 frame = Placement(centre, {slope, 0.f, 0.f});
        const auto on = [&](Vector3 local) { return Vector3(frame * Vector4(local, 1.f)); };
        if (kind == 1) {  // a scoop in the middle
            // The scoop reaches from 0.01 to 0.09 above the panel's middle plane, while the
            // panel's top is at 0.02, so its underside is sunk in and no gap shows. It ends at
            // 0.25 of len, and the dark mouth at 0.26 sits right on its front.
            Box(b, kPaint, on({0.f, 0.05f, -len * 0.2f}), {0.25f, 0.04f, len * 0.45f}, 0.035f, {slope, 0.f, 0.f});
            Box(b, kPlastic, on({0.f, 0.06f, len * 0.26f}), {0.2f, 0.025f, 0.01f}, 0.008f, {slope, 0.f, 0.f});
        } else if (kind == 2) {  // a raised centre with two vents
            Box(b, kPaint, on({0.f, 0.02f, 0.f}), {hw * 0.45f, 0.02f, len * 0.9f}, 0.02f, {slope, 0.f, 0.f});
            for (float side : {-1.f, 1.f}) {
                Box(b, kPlastic, on({side * hw * 0.7f, 0.02f, -len * 0.1f}), {0.12f, 0.012f, 0.2f}, 0.01f,
                    {slope, 0.f, 0.f});
            }
        }
        return b.Build();
    }

    gfx::MeshData Roof(int kind) {
        MeshBuilder b(s_.name + "_roof" + std::to_string(kind));
        const float y = s_.roofY, z0 = s_.roofRearZ + 0.1f, z1 = s_.windshieldTopZ - 0.05f;
        // CabinHalfAt needs the ground offset, while y itself stays a height above ground because
        // it is later passed through P. The rails lie 0.12 inside the roof's edge, which is 0.62
        // from the middle on the trail car.
        const float x = CabinHalfAt(y + g_) - 0.12f;
        for (float side : {-1.f, 1.f}) {
            // The side rails and their feet are part of each roof kind; the rack and the light bar
            // are additions on top.
            TubeIn(b, kPlastic, P(side * x, y + 0.06f, z0), P(side * x, y + 0.06f, z1), 0.02f);
            for (float z : {z0, z1}) Box(b, kPlastic, P(side * x, y + 0.03f, z), {0.02f, 0.03f, 0.04f}, 0.01f);
        }
        if (kind == 1) {  // a basket rack
            for (float side : {-1.f, 1.f})
                TubeIn(b, kMetal, P(side * (x - 0.03f), y + 0.16f, z0), P(side * (x - 0.03f), y + 0.16f, z1), 0.018f);
            // Six cross tubes share the length evenly, i / 5 running from 0 to 1. The first and
            // last meet the ends of the upper rails, so just these two get the slanted posts.
            for (int i = 0; i <= 5; ++i) {
                const float z = z0 + (z1 - z0) * i / 5.f;
                TubeIn(b, kMetal, P(-x, y + 0.08f, z), P(x, y + 0.08f, z), 0.015f);
                if (i == 0 || i == 5) {
                    for (float side : {-1.f, 1.f})
                        TubeIn(b, kMetal, P(side * x, y + 0.08f, z), P(side * (x - 0.03f), y + 0.16f, z), 0.015f);
                }
            }
            Box(b, kPlastic, P(0.f, y + 0.2f, (z0 + z1) * 0.5f - 0.2f), {0.35f, 0.1f, 0.3f}, 0.04f);
        } else if (kind == 2) {  // a light bar over the windscreen and cross bars
            for (float z : {z0 + 0.4f, (z0 + z1) * 0.5f})
                TubeIn(b, kMetal, P(-x, y + 0.09f, z), P(x, y + 0.09f, z), 0.02f);
            Box(b, kPlastic, P(0.f, y + 0.13f, z1 - 0.02f), {x * 0.9f, 0.05f, 0.05f}, 0.02f);
            for (int i = 0; i < 4; ++i) {
                // Steps of 0.44 x starting at -0.66 x give -0.66, -0.22, 0.22 and 0.66, evenly
                // spaced and centred on the bar.
                Disc(b, kLamp, P(-x * 0.66f + i * x * 0.44f, y + 0.13f, z1 + 0.035f), {0, 0, 1}, 0.04f, 0.01f, 16);
            }
        }
        return b.Build();
    }

    // Stickers: flat decals just off the body's sides (and bonnet), picture "sticker<kind>".
    gfx::MeshData Sticker(int kind) {
        // The kind affects the mesh's name alone; the geometry is the same for each sticker, and
        // the design comes from the picture.
        MeshBuilder b(s_.name + "_sticker" + std::to_string(kind));
        const float z0 = s_.rearAxleZ + s_.archRadius + 0.05f, z1 = s_.frontAxleZ - s_.archRadius - 0.05f;
        const float y0 = s_.sillY + 0.12f + g_, y1 = s_.beltY - 0.06f + g_;
        for (float side : {-1.f, 1.f}) {
            const float x = side * (s_.halfWidth + 0.003f);
            // U runs from rear to front on the right side and from front to rear on the left. Seen
            // from outside, the picture therefore reads left to right on both sides instead of
            // being mirrored on one. The quad stands 0.003 off the panel to avoid flicker.
            const std::uint32_t v0 = b.Vertex({x, y0, z0}, {side, 0, 0}, {side > 0 ? 0.f : 1.f, 0.f});
            const std::uint32_t v1 = b.Vertex({x, y0, z1}, {side, 0, 0}, {side > 0 ? 1.f : 0.f, 0.f});
            const std::uint32_t v2 = b.Vertex({x, y1, z1}, {side, 0, 0}, {side > 0 ? 1.f : 0.f, 1.f});
            const std::uint32_t v3 = b.Vertex({x, y1, z0}, {side, 0, 0}, {side > 0 ? 0.f : 1.f, 1.f});
            b.Quad(v0, v1, v2, v3, {side, 0, 0});
        }
        (void)kind;
        return b.Build();
    }

    // Has shapes for kinds 1 and 2; another kind adds no geometry. BuildCar accordingly starts its
    // spoiler loop at 1.
    gfx::MeshData Spoiler(int kind) {
        MeshBuilder b(s_.name + "_spoiler" + std::to_string(kind));
        const float hw = CabinHalfAt(s_.roofY + g_) - 0.02f;
        if (kind == 1) {  // a lip over the rear window with a brake lamp
            Box(b, kPaint, P(0.f, s_.roofY + 0.01f, s_.roofRearZ - 0.06f), {hw, 0.02f, 0.12f}, 0.015f, {8.f, 0.f, 0.f});
            Box(b, kLamp, P(0.f, s_.roofY - 0.005f, s_.roofRearZ - 0.17f), {0.2f, 0.01f, 0.005f}, 0.003f);
        } else if (kind == 2) {  // a wing on two struts
            for (float side : {-1.f, 1.f})
                Box(b, kPlastic, P(side * hw * 0.6f, s_.roofY + 0.08f, s_.roofRearZ + 0.05f), {0.015f, 0.08f, 0.06f},
                    0.008f);
            // The struts rise from the roof to 0.16 above it and the wing's middle is at 0.17 with
            // a half thickness of 0.015, so the struts end just inside the wing.
            Box(b, kPaint, P(0.f, s_.roofY + 0.17f, s_.roofRearZ + 0.02f), {hw, 0.015f, 0.16f}, 0.012f,
                {-6.f, 0.f, 0.f});
            for (float side : {-1.f, 1.f})
                Box(b, kPlastic, P(side * hw, s_.roofY + 0.19f, s_.roofRearZ + 0.02f), {0.01f, 0.05f, 0.17f}, 0.005f);
        }
        return b.Build();
    }

    gfx::MeshData Mirrors(int kind) {
        MeshBuilder b(s_.name + "_mirrors" + std::to_string(kind));
        const float z = s_.windshieldBaseZ - 0.12f, y = s_.beltY + 0.1f;
        // The width is taken at the mirror's own height, so the arms follow the cabin's inward
        // lean.
        const float x = CabinHalfAt(y + g_) + 0.02f;
        for (float side : {-1.f, 1.f}) {
            Box(b, kPlastic, P(side * (x + 0.05f), y - 0.05f, z), {0.06f, 0.015f, 0.03f}, 0.008f);
            if (kind == 0) {
                Box(b, kPaint, P(side * (x + 0.14f), y, z), {0.08f, 0.07f, 0.04f}, 0.03f);
                // The glass is on the housing's rear face, towards the driver. The housing ends
                // 0.04 behind z and the glass reaches 0.046, so a thin layer stands proud.
                Box(b, kMetal, P(side * (x + 0.14f), y, z - 0.042f), {0.07f, 0.06f, 0.004f}, 0.003f);
            } else if (kind == 1) {  // tall towing mirrors
                Box(b, kPlastic, P(side * (x + 0.18f), y + 0.03f, z), {0.07f, 0.12f, 0.035f}, 0.02f);
                Box(b, kMetal, P(side * (x + 0.18f), y + 0.03f, z - 0.037f), {0.06f, 0.11f, 0.004f}, 0.003f);
            } else {  // round sports mirrors
                Disc(b, kPaint, P(side * (x + 0.13f), y, z + 0.03f), {0, 0, 1}, 0.07f, 0.06f, 18);
                Disc(b, kMetal, P(side * (x + 0.13f), y, z - 0.032f), {0, 0, -1}, 0.06f, 0.004f, 18);
            }
        }
        return b.Build();
    }

    // ---- wheels, around the wheel object's origin with the axle along X; `outward` is the
    // side the rim's face looks to (-1 for the left wheels)
    gfx::MeshData Tyre(bool cheap) {
        MeshBuilder b(cheap ? std::string("lod:30") : s_.name + "_tyre");
        // Wheel parts are modelled round the origin without g_; the wheel positions come from
        // LayoutOf. The 0.62 share must match Rim and RimLod, and the profile's ends at 0.8 of the
        // half width match the length of their barrels. For the trail car the rim radius is about
        // 0.223.
        const float r = s_.wheelRadius, w = s_.tyreWidth * 0.5f, rim = r * 0.62f;
        const std::vector<Point2> profile = {{rim, -w * 0.8f}, {r - 0.05f, -w}, {r - 0.012f, -w * 0.92f},
                                             {r, -w * 0.7f},   {r, w * 0.7f},   {r - 0.012f, w * 0.92f},
                                             {r - 0.05f, w},   {rim, w * 0.8f}};
        // Lathe profiles run (radius, along the axis); the tread's picture repeats round the tyre.
        b.Lathe({-0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, profile, cheap ? 12 : 40, true, 1.f / (2.f * w));
        gfx::MeshData m = b.Build();
        return m;
    }

    // The far-away rim: barrel and a flat face, the same two slots.
    gfx::MeshData RimLod(float outward) {
        MeshBuilder b("lod:20");
        const float rr = s_.wheelRadius * 0.62f, w = s_.tyreWidth * 0.5f * 0.8f;
        const Vector3 ax(outward, 0.f, 0.f);
        b.Slot(0);
        // The profile starts at the inner side of the wheel and moves outwards, because the axis
        // follows outward. The face falls back by 0.03 towards the middle, a simple hint of the
        // dished rim.
        b.Lathe(ax * -w, ax, {{rr, 0.f}, {rr, 2.f * w}, {rr, 2.f * w}, {0.f, 2.f * w - 0.03f}}, 12, false);
        b.Slot(1);
        b.Lathe(ax * (w - 0.02f), ax, {{rr * 0.25f, 0.f}, {0.f, 0.03f}}, 8, true);
        return b.Build();
    }

    gfx::MeshData Rim(int kind, float outward) {
        // Left and right wheels get their own meshes, since the face has to look away from the car
        // on both sides.
        MeshBuilder b(s_.name + "_rim" + std::to_string(kind) + (outward < 0.f ? "_l" : "_r"));
        const float rr = s_.wheelRadius * 0.62f, w = s_.tyreWidth * 0.5f * 0.8f;
        const Vector3 ax(outward, 0.f, 0.f);
        b.Slot(0);
        // Barrel, with the face dished towards the outside.
        b.Lathe(ax * -w, ax,
                {{rr * 0.95f, 0.f},
                 {rr, 0.02f},
                 {rr, 2.f * w - 0.01f},
                 {rr * 1.04f, 2.f * w},
                 {rr * 0.96f, 2.f * w + 0.005f}},
                28, true);
        // Distance of the spokes' plane from the wheel's middle, 0.02 inside the barrel's outer
        // edge.
        const float face = w - 0.02f;
        // A dark back plate inside the barrel: nothing shows through between the spokes.
        b.Lathe(ax * -w, ax, {{rr * 0.99f, 0.01f}, {0.f, 0.01f}}, 28, false);
        const int spokes = kind == 0 ? 0 : kind == 1 ? 5 : 8;
        if (kind == 0) {  // steel wheel: a pressed disc with round holes
            b.Lathe(ax * (face - 0.02f), ax, {{rr * 0.96f, 0.f}, {rr * 0.45f, 0.f}, {rr * 0.3f, 0.03f}, {0.f, 0.03f}},
                    28, true);
            b.Slot(1);
            // The holes are not cut. They are small flat discs in the second slot, lying 0.01 in
            // front of the pressed disc. At 0.68 of the rim radius, with a size of 0.12, they stay
            // on its flat part between 0.45 and 0.96.
            for (int i = 0; i < 6; ++i) {
                const float a = i * 2.f * kPi / 6.f;
                const Vector3 c = ax * (face - 0.015f) + Vector3(0.f, std::cos(a), std::sin(a)) * (rr * 0.68f);
                b.Lathe(c, ax, {{rr * 0.12f, 0.005f}, {0.f, 0.005f}}, 12, false);
            }
        } else {
            for (int i = 0; i < spokes; ++i) {
                const float a = i * 2.f * kPi / spokes;
                const Vector3 dir(0.f, std::cos(a), std::sin(a));
                const Vector3 tangent(0.f, -std::sin(a), std::cos(a));
                const float width = kind == 1 ? 0.045f : 0.022f;
                const std::uint32_t first = b.VertexCount();
                // The box is built with its length along Y, so the matrix below can send Y to the
                // spoke's own direction and X to the axle.
                b.RoundedBox(Vector3(0.f), {0.02f, rr * 0.38f, width}, 0.01f, 1);
                Matrix4 m(1.f);
                // The columns are the new directions of the box's axes. On left wheels the first
                // column is reversed, and the cross product reverses the third with it, so the
                // determinant stays +1. A third column that ignored outward would turn the left
                // wheels' spokes inside out.
                m[0] = Vector4(ax, 0.f);
                m[1] = Vector4(dir, 0.f);
                m[2] = Vector4(glm::cross(ax, dir), 0.f);  // a turn, never a mirror: windings stay
                m[3] = Vector4(ax * face + dir * (rr * 0.52f), 1.f);
                // The centre at 0.52 and half length of 0.38 put a spoke between 0.14 and 0.90 of
                // the rim radius. Its inner end disappears under the hub cap, which is 0.28 wide.
                b.TransformFrom(first, m);
                (void)tangent;
            }
        }
        b.Slot(1);
        // Hub cap and wheel nuts.
        b.Lathe(ax * (face - 0.02f), ax, {{rr * 0.28f, 0.f}, {rr * 0.22f, 0.045f}, {0.f, 0.05f}}, 20, true);
        // Kind 2 gets a ring of 16 bolts near the rim's edge; the others have 6 nuts just outside
        // the hub cap.
        const int nuts = kind == 2 ? 16 : 6;
        for (int i = 0; i < nuts; ++i) {
            // Half a step of offset puts the first nut at 30 degrees on the steel wheel, so its
            // nuts fall between the holes, which are at multiples of 60.
            const float a = (i + 0.5f) * 2.f * kPi / nuts;
            const float rad = kind == 2 ? rr * 0.93f : rr * 0.36f;
            const Vector3 c = ax * (kind == 2 ? 2.f * w - w : face) + Vector3(0.f, std::cos(a), std::sin(a)) * rad;
            b.Lathe(c, ax, {{0.012f, 0.f}, {0.012f, 0.02f}, {0.012f, 0.02f}, {0.f, 0.02f}}, 6, false);
        }
        return b.Build();
    }

    // ---- the cabin's inside
    Vector3 DriverSeat() const { return P(-s_.halfWidth * 0.42f, s_.beltY - 0.4f, s_.windshieldBaseZ - 1.05f); }

    gfx::MeshData Interior() {
        // Slots: seats' fabric, plastic.
        MeshBuilder b(s_.name + "_interior");
        const Vector3 seat = DriverSeat();
        for (float side : {-1.f, 1.f}) {
            // The seat position already includes the ground offset and is used directly. Taking
            // the absolute x and multiplying by side places the passenger's seat opposite the
            // driver's.
            const Vector3 c(side * std::abs(seat.x), seat.y, seat.z);
            Box(b, 0, c, {0.24f, 0.07f, 0.25f}, 0.05f);
            // The negative pitch leans the backrest's top towards the rear.
            Box(b, 0, c + Vector3(0.f, 0.36f, -0.24f), {0.24f, 0.32f, 0.06f}, 0.05f, {-10.f, 0.f, 0.f});
            Box(b, 0, c + Vector3(0.f, 0.76f, -0.3f), {0.12f, 0.08f, 0.05f}, 0.04f);
        }
        // The rear bench needs at least two pillars, so a car like the trail, with one, has front
        // seats alone.
        if (s_.pillarsZ.size() >= 2) {
            const Vector3 c(0.f, seat.y, seat.z - 0.95f);
            Box(b, 0, c, {s_.halfWidth - 0.2f, 0.07f, 0.25f}, 0.05f);
            Box(b, 0, c + Vector3(0.f, 0.34f, -0.24f), {s_.halfWidth - 0.2f, 0.3f, 0.06f}, 0.05f, {-10.f, 0.f, 0.f});
        }
        // Bulkhead behind the dashboard, floor, door cards and the centre console.
        Box(b, 1, P(0.f, (s_.sillY + s_.beltY) * 0.5f, s_.windshieldBaseZ - 0.05f),
            {s_.halfWidth - 0.08f, (s_.beltY - s_.sillY) * 0.5f, 0.02f}, 0.01f);
        Box(b, 1, P(0.f, s_.sillY + 0.12f, (s_.windshieldBaseZ + s_.rearZ) * 0.5f),
            {s_.halfWidth - 0.08f, 0.02f, (s_.windshieldBaseZ - s_.rearZ) * 0.5f - 0.1f}, 0.01f);
        Box(b, 1, Vector3(0.f, seat.y + 0.05f, seat.z + 0.3f), {0.1f, 0.12f, 0.35f}, 0.03f);
        for (float side : {-1.f, 1.f}) {
            Box(b, 1, P(side * (s_.halfWidth - 0.07f), s_.beltY - 0.2f, (s_.windshieldBaseZ + s_.rearZ) * 0.5f),
                {0.02f, 0.2f, (s_.windshieldBaseZ - s_.rearZ) * 0.5f - 0.1f}, 0.01f);
        }
        return b.Build();
    }

    // The dashboard across the cabin and the instrument binnacle; gauge faces in slot 1.
    gfx::MeshData Dashboard() {
        MeshBuilder b(s_.name + "_dashboard");
        const float z = s_.windshieldBaseZ - 0.22f, y = s_.beltY - 0.05f;
        Box(b, 0, P(0.f, y, z), {s_.halfWidth - 0.08f, 0.12f, 0.2f}, 0.06f);
        Box(b, 0, Vector3(DriverSeat().x, y + g_ + 0.12f, z - 0.1f), {0.2f, 0.06f, 0.1f}, 0.04f);
        b.Slot(1);
        // Each dial is a square of 0.14 showing one half of the gauge picture, u from 0 to 0.5 on
        // the left and 0.5 to 1 on the right.
        for (float dx : {-0.09f, 0.09f}) {
            // The binnacle's face is at z - 0.2 and the dials 0.005 in front of it. DialCentre
            // adds another 0.005 for the needles, which gives a clear stacking order.
            const Vector3 c(DriverSeat().x + dx, y + g_ + 0.08f, z - 0.205f);
            const std::uint32_t v0 = b.Vertex(c + Vector3(-0.07f, -0.07f, 0.f), {0, 0, -1}, {dx < 0 ? 0.f : 0.5f, 0.f});
            const std::uint32_t v1 = b.Vertex(c + Vector3(0.07f, -0.07f, 0.f), {0, 0, -1}, {dx < 0 ? 0.5f : 1.f, 0.f});
            const std::uint32_t v2 = b.Vertex(c + Vector3(0.07f, 0.07f, 0.f), {0, 0, -1}, {dx < 0 ? 0.5f : 1.f, 1.f});
            const std::uint32_t v3 = b.Vertex(c + Vector3(-0.07f, 0.07f, 0.f), {0, 0, -1}, {dx < 0 ? 0.f : 0.5f, 1.f});
            b.Quad(v0, v1, v2, v3, {0, 0, -1});
        }
        return b.Build();
    }
    // Centres of the two dials (speed on the left, revolutions on the right), for the needles.
    Vector3 DialCentre(int i) const {
        // Repeats the offsets that Dashboard uses for the gauge faces. The two share no constants,
        // so moving the dials there means changing the numbers here as well, or the needles leave
        // their dials.
        return {DriverSeat().x + (i == 0 ? -0.09f : 0.09f), s_.beltY - 0.05f + g_ + 0.08f,
                s_.windshieldBaseZ - 0.22f - 0.21f};
    }
    // Where the steering wheel's hub sits and how the column leans.
    Vector3 SteeringHub() const { return {DriverSeat().x, s_.beltY - 0.02f + g_, s_.windshieldBaseZ - 0.55f}; }
    // In degrees. The wheel mesh itself is built upright; the tilt is passed on through LayoutOf
    // for whoever places it.
    static constexpr float kColumnTilt = 25.f;

    // Around its own origin, its face looking down -Z (at the driver).
    gfx::MeshData SteeringWheel() {
        MeshBuilder b(s_.name + "_steering");
        const float r = 0.19f, t = 0.018f;
        b.Slot(0);
        std::vector<Point2> ring;
        // Thirteen points for twelve steps: the last repeats the first, which closes the ring's
        // round cross section.
        for (int i = 0; i <= 12; ++i) {
            const float a = i * 2.f * kPi / 12.f;
            ring.push_back({r + t * std::cos(a), t * std::sin(a)});
        }
        b.Lathe(Vector3(0.f), {0.f, 0.f, -1.f}, ring, 36, true);
        // Three spokes, pointing right, left and straight down.
        for (float a : {0.f, 180.f, 270.f}) {
            const float rad = a * kPi / 180.f;
            b.Tube(Vector3(0.f), Vector3(std::cos(rad), std::sin(rad), 0.f) * r, 0.014f, 8);
        }
        b.Slot(1);
        b.Lathe(Vector3(0.f, 0.f, 0.01f), {0.f, 0.f, -1.f}, {{0.f, 0.04f}, {0.06f, 0.035f}, {0.065f, 0.f}}, 16, true);
        b.Slot(0);
        // The column runs along +Z, away from the driver, so it leads from the hub towards the
        // dashboard.
        b.Tube(Vector3(0.f, 0.f, 0.f), Vector3(0.f, 0.f, 0.3f), 0.03f, 10);
        return b.Build();
    }

    // Two gloved hands holding the rim at ten to two, in the steering wheel's frame.
    gfx::MeshData Hands() {
        MeshBuilder b(s_.name + "_hands");
        for (float side : {-1.f, 1.f}) {
            const float a = (side < 0 ? 160.f : 20.f) * kPi / 180.f;
            // 0.19 is the ring's radius in SteeringWheel and has to follow it. At 160 and 20
            // degrees the hands are about 0.179 to either side and 0.065 above the hub.
            const Vector3 c(std::cos(a) * 0.19f, std::sin(a) * 0.19f, -0.01f);
            Box(b, 0, c, {0.035f, 0.05f, 0.04f}, 0.025f, {0.f, 0.f, side * 20.f});
            // The forearm reaches back along -Z, towards the driver.
            Box(b, 0, c + Vector3(side * 0.04f, -0.08f, -0.12f), {0.035f, 0.035f, 0.12f}, 0.03f, {20.f, 0.f, 0.f});
        }
        return b.Build();
    }

    // A needle pointing up along +Y from its pivot, face towards -Z.
    static gfx::MeshData Needle() {
        MeshBuilder b("needle");
        // The origin is the pivot, with a short tail of 0.01 below it, so turning the mesh about
        // its origin swings it properly. The tip at 0.06 corresponds to about 110 texels on a dial
        // of 0.14 and 256 texels, which falls within the ring of tick marks.
        const std::uint32_t a = b.Vertex({-0.004f, -0.01f, 0.f}, {0, 0, -1}, {0, 0});
        const std::uint32_t c = b.Vertex({0.004f, -0.01f, 0.f}, {0, 0, -1}, {1, 0});
        const std::uint32_t d = b.Vertex({0.0015f, 0.06f, 0.f}, {0, 0, -1}, {1, 1});
        const std::uint32_t e = b.Vertex({-0.0015f, 0.06f, 0.f}, {0, 0, -1}, {0, 1});
        b.Quad(a, c, d, e, {0, 0, -1});
        return b.Build();
    }

    // A number plate facing +Z around its own origin.
    static gfx::MeshData Plate() {
        MeshBuilder b("plate");
        b.Slot(0);
        const std::uint32_t first = b.VertexCount();
        b.RoundedBox(Vector3(0.f), {0.26f, 0.06f, 0.004f}, 0.003f, 1);
        // The front face shows the whole picture; the edges take its white.
        for (std::uint32_t i = first; i < b.VertexCount(); ++i) (void)i;
        gfx::MeshData m = b.Build();
        // The UVs are rewritten after Build, when the normals can tell the front face from the
        // rest.
        for (size_t i = 0; i < m.positions.size(); ++i) {
            const Vector3 p = m.positions[i];
            // Seen from in front, the plate's -x is on the right: the band belongs on its +x side.
            m.uvs[i] = m.normals[i].z > 0.9f ? Vector2(0.5f - p.x / 0.52f, p.y / 0.12f + 0.5f) : Vector2(0.6f, 0.5f);
        }
        return m;
    }

    // The police light bar: a black base with red and blue lamps (slots 1 and 2).
    gfx::MeshData LightBar() {
        MeshBuilder b(s_.name + "_lightbar");
        const float y = s_.roofY + 0.06f, z = (s_.windshieldTopZ + s_.roofRearZ) * 0.5f + 0.3f;
        // kPlastic - 1 is slot 0. This mesh numbers its slots on its own, so 1 and 2 below are the
        // coloured lamps, not the plastic and metal of PartSlot.
        Box(b, kPlastic - 1, P(0.f, y, z), {0.6f, 0.03f, 0.12f}, 0.015f);
        // The lamps start at 0.08 above the roof and the base ends at 0.09, so they are slightly
        // sunk in. Between the two halves a gap of 0.04 remains.
        Box(b, 1, P(-0.3f, y + 0.07f, z), {0.28f, 0.05f, 0.1f}, 0.04f);
        Box(b, 2, P(0.3f, y + 0.07f, z), {0.28f, 0.05f, 0.1f}, 0.04f);
        return b.Build();
    }

private:
    // This is a reference, so the measurements have to outlive the Car. BuildCar and LayoutOf meet
    // this by making the Car a local object that ends before their argument does.
    const CarMeasures& s_;
    float g_;
};

gfx::Image GaugePicture() {
    // Two dials side by side: speed (0..240 over 240 degrees) on the left, revolutions on the right.
    const int w = 512, h = 256;
    gfx::Image img(w, h, Color(0.05f, 0.05f, 0.06f, 1.f));
    for (int dial = 0; dial < 2; ++dial) {
        const float cx = dial * 256.f + 128.f, cy = 128.f;
        for (int y = 0; y < h; ++y) {
            for (int x = dial * 256; x < dial * 256 + 256; ++x) {
                // Adding 0.5 measures from the pixel's centre, which keeps the dial symmetric
                // about the middle of its 256 pixel square.
                const float dx = x + 0.5f - cx, dy = y + 0.5f - cy, r = std::sqrt(dx * dx + dy * dy);
                float a = std::atan2(dx, dy) * 180.f / kPi;  // 0 straight up, positive clockwise
                Color c(0.05f, 0.05f, 0.06f, 1.f);
                if (r > 118.f && r < 124.f) c = Color(0.6f, 0.6f, 0.62f, 1.f);
                const bool onScale = a >= -120.f && a <= 120.f;
                // frac is the position within a 20 degree interval, so values near 0 or near 20
                // are on a major tick. At -99 degrees it is 1 and a tick is drawn; at -90 it is 10
                // and none is. The added 1000 steps keep the dividend positive, because fmod keeps
                // its sign and a + 120 can go down to -60.
                const float step = 20.f, frac = std::fmod(a + 120.f + 1000.f * step, step);
                if (onScale && r > 92.f && r < 114.f && (frac < 1.6f || frac > step - 1.6f))
                    c = Color(0.95f, 0.95f, 0.95f, 1.f);
                // The same scheme for minor ticks, one every 5 degrees and shorter. They are
                // tested after the major ticks and recolour the outer middle of those.
                const float small = std::fmod(a + 120.f + 1000.f * 5.f, 5.f);
                if (onScale && r > 104.f && r < 114.f && (small < 0.7f || small > 4.3f))
                    c = Color(0.8f, 0.8f, 0.8f, 1.f);
                // The red zone belongs to the right dial. It is tested after the ticks, so it
                // covers them between radius 100 and 114.
                if (dial == 1 && a > 80.f && a <= 120.f && r > 100.f && r < 114.f) c = Color(0.85f, 0.1f, 0.08f, 1.f);
                if (r < 10.f) c = Color(0.3f, 0.3f, 0.3f, 1.f);
                img.SetPixel(x, y, c);
            }
        }
    }
    return img;
}

gfx::Image PlatePicture() {
    // White plate with a dark border and a blue band at the left; the car letters its text on it.
    const int w = 512, h = 128;
    gfx::Image img(w, h, Color(0.95f, 0.95f, 0.93f, 1.f));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The border is tested first and runs round the blue band too, leaving the band
            // columns 6 to 55. Plate maps this left edge to its +x side.
            if (x < 6 || y < 6 || x >= w - 6 || y >= h - 6)
                img.SetPixel(x, y, Color(0.1f, 0.1f, 0.1f, 1.f));
            else if (x < 56)
                img.SetPixel(x, y, Color(0.1f, 0.25f, 0.7f, 1.f));
        }
    }
    return img;
}

gfx::Image StickerPicture(int kind) {
    // Cut-out decals (alpha 0 where the body shows through), drawn across the car's side.
    const int w = 1024, h = 256;
    gfx::Image img(w, h, Color(1.f, 1.f, 1.f, 0.f));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
            Color c(0.f, 0.f, 0.f, 0.f);
            if (kind == 1) {  // two sweeping stripes
                // The stripes' lower edge follows a parabola, from 0.25 of the height at u = 0 to
                // 0.60 at u = 1. The second stripe keeps a gap of 0.03 above the first.
                const float s = v - 0.25f - 0.35f * u * u;
                if (s > 0.f && s < 0.08f) c = Color(0.1f, 0.1f, 0.12f, 1.f);
                if (s > 0.11f && s < 0.15f) c = Color(0.9f, 0.5f, 0.05f, 1.f);
            } else if (kind == 2) {  // mountain ridge with a sun
                // The ridge line moves between 0.35 and 0.60 of the height; the second sine varies
                // the peaks so they are not equally tall. Just the top 0.06 is coloured, giving an
                // outline and not a filled shape.
                const float ridge = 0.35f + 0.25f * std::abs(std::sin(u * 9.f)) * (0.6f + 0.4f * std::sin(u * 23.f));
                if (v < ridge && v > ridge - 0.06f) c = Color(0.1f, 0.12f, 0.1f, 1.f);
                // The picture is four times as wide as it is high, so scaling u by 4 keeps the sun
                // round. Its radius is the root of 0.02, about 0.14 of the height or 36 pixels.
                const float dx = (u - 0.72f) * 4.f, dy = v - 0.75f;
                if (dx * dx + dy * dy < 0.02f) c = Color(0.95f, 0.65f, 0.1f, 1.f);
            } else {  // a thin pin stripe
                if (v > 0.62f && v < 0.64f) c = Color(0.15f, 0.15f, 0.15f, 1.f);
            }
            img.SetPixel(x, y, c);
        }
    }
    return img;
}

}  // namespace

// Sets just the name and seed; the dimensions are whatever CarMeasures starts with. Changing those
// starting values therefore reshapes this car.
CarMeasures RangerMeasures() {
    CarMeasures s;
    s.name = "ranger";
    s.seed = 7;
    return s;
}

// The y values are heights above the ground, while groundY places that ground in car space. The
// name becomes the prefix of the files and pictures BuildCar produces.
CarMeasures TrailMeasures() {
    CarMeasures s;
    s.name = "trail";
    s.seed = 8;
    s.groundY = -0.66f;
    s.frontAxleZ = 1.2f;
    s.rearAxleZ = -1.2f;
    s.wheelRadius = 0.36f;
    s.tyreWidth = 0.25f;
    // The tyre's outer side is at 0.74 + 0.125 = 0.865, beyond the body's 0.84 but within the
    // flare's 0.885. Widening the track or the tyre uses up that 0.02.
    s.halfTrack = 0.74f;
    s.frontZ = 1.75f;
    s.rearZ = -1.72f;
    s.halfWidth = 0.84f;
    s.sillY = 0.4f;
    s.bonnetFrontY = 0.96f;
    s.beltY = 1.04f;
    // 0.1 more than the wheel radius, the clearance between tyre and arch.
    s.archRadius = 0.46f;
    s.windshieldBaseZ = 0.72f;
    s.windshieldTopZ = 0.1f;
    s.roofRearZ = -1.66f;
    s.roofY = 1.72f;
    s.cabinTumble = 0.08f;
    s.pillarsZ = {-0.6f};
    s.spareOnTailgate = true;
    return s;
}

// Files with two meshes list the detailed one first and the cheap one second. The names built
// here, such as trail_rim0_l, are how the parts are told apart later, so renaming one affects
// whatever looks it up.
CarOutput BuildCar(const CarMeasures& measures) {
    Car car(measures);
    CarOutput out;
    const std::string n = measures.name + "_";
    gfx::Image atlas;
    // The detailed body fills atlas as a side effect, so this call has to come before the picture
    // is moved into the output.
    gfx::MeshData body = car.Body(false, &atlas);
    out.files.push_back({n + "body", {std::move(body), car.Body(true, nullptr)}});
    out.pictures.push_back({n + "body", std::move(atlas)});
    out.files.push_back({n + "glass", {car.Glass()}});
    out.files.push_back({n + "trim", {car.Trim()}});
    for (int k = 0; k < 3; ++k) {
        out.files.push_back({n + "frontbumper" + std::to_string(k), {car.FrontBumper(k)}});
        out.files.push_back({n + "rearbumper" + std::to_string(k), {car.RearBumper(k)}});
        out.files.push_back({n + "sideskirts" + std::to_string(k), {car.SideSkirts(k)}});
        out.files.push_back({n + "headlights" + std::to_string(k), {car.Headlights(k)}});
        out.files.push_back({n + "taillights" + std::to_string(k), {car.TailLights(k)}});
        out.files.push_back({n + "bonnet" + std::to_string(k), {car.Bonnet(k)}});
        out.files.push_back({n + "roof" + std::to_string(k), {car.Roof(k)}});
        out.files.push_back({n + "mirrors" + std::to_string(k), {car.Mirrors(k)}});
        // Rims are made per side, and the cheap rim depends on the side but not on the kind, so
        // the three kinds repeat the same one.
        out.files.push_back({n + "rim" + std::to_string(k) + "_l", {car.Rim(k, -1.f), car.RimLod(-1.f)}});
        out.files.push_back({n + "rim" + std::to_string(k) + "_r", {car.Rim(k, 1.f), car.RimLod(1.f)}});
    }
    // Stickers and spoilers start at 1. Kind 0 has no file here, which leaves it free to mean that
    // nothing is fitted.
    for (int k = 1; k < 3; ++k) {
        out.files.push_back({n + "sticker" + std::to_string(k), {car.Sticker(k)}});
        out.files.push_back({n + "spoiler" + std::to_string(k), {car.Spoiler(k)}});
    }
    out.files.push_back({n + "tyre", {car.Tyre(false), car.Tyre(true)}});
    out.files.push_back({n + "interior", {car.Interior()}});
    out.files.push_back({n + "dashboard", {car.Dashboard()}});
    out.files.push_back({n + "steering", {car.SteeringWheel()}});
    out.files.push_back({n + "hands", {car.Hands()}});
    out.files.push_back({n + "lightbar", {car.LightBar()}});
    return out;
}

// Needle and plate do not depend on the measurements, so they are static methods and their names
// carry no car prefix.
std::vector<CarFile> SharedCarFiles() { return {{"needle", {Car::Needle()}}, {"plate", {Car::Plate()}}}; }

// Gives the positions that go with the meshes from BuildCar, in the same car space. Where a Car
// helper exists it is called; the remaining values repeat the arithmetic of the part methods and
// must be kept in step by hand.
CarLayout LayoutOf(const CarMeasures& s) {
    Car car(s);
    CarLayout l;
    l.steeringHub = car.SteeringHub();
    l.columnTilt = Car::kColumnTilt;
    l.dialCentre[0] = car.DialCentre(0);
    l.dialCentre[1] = car.DialCentre(1);
    const Vector3 seat = car.DriverSeat();
    // The eye is close to the height of the headrest, whose centre is 0.76 above the seat. For the
    // trail car this comes to y = 0.70, with the roof at 1.06.
    l.driverEye = seat + Vector3(0.f, 0.72f, -0.2f);
    l.plateFront = car.P(0.f, s.sillY + 0.1f, s.frontZ + 0.19f);  // on the bumper, whichever is fitted
    l.plateRear = car.P(0.f, s.sillY + 0.1f, s.rearZ - 0.19f);
    // Trim ends the exhaust pipe at rearZ - 0.06 with the same x and height, so this point is 0.02
    // behind its opening.
    l.exhaust = car.P(s.halfWidth * 0.55f, s.sillY - 0.02f, s.rearZ - 0.08f);
    // The wheel centre is one radius above the ground, so an unloaded tyre just touches it. The
    // array order is front left, front right, rear left, rear right.
    const float y = s.groundY + s.wheelRadius;
    l.wheel[0] = {-s.halfTrack, y, s.frontAxleZ};
    l.wheel[1] = {s.halfTrack, y, s.frontAxleZ};
    l.wheel[2] = {-s.halfTrack, y, s.rearAxleZ};
    l.wheel[3] = {s.halfTrack, y, s.rearAxleZ};
    // These are full sizes, not halves. The box is 0.06 narrower than the body and 0.3 longer,
    // while its height is fixed; the trail car gets 1.62 by 0.8 by 3.77.
    l.chassisSize = {2.f * s.halfWidth - 0.06f, 0.8f, s.frontZ - s.rearZ + 0.3f};
    // The height and the 0.7 share of the half width come from Headlights. At 0.05 ahead of the
    // nose the points are in front of the lenses, whose faces reach at most 0.04.
    const float hy = (s.sillY + s.bonnetFrontY) * 0.5f + 0.12f + s.groundY;
    l.headlightLeft = {-s.halfWidth * 0.7f, hy, s.frontZ + 0.05f};
    l.headlightRight = {s.halfWidth * 0.7f, hy, s.frontZ + 0.05f};
    return l;
}

// Pictures that the cars have in common, to be made once; the body atlas is the one picture
// BuildCar makes per car. The sticker numbers match the kinds built there, 1 and 2.
std::vector<CarPictures> SharedCarPictures() {
    std::vector<CarPictures> out;
    out.push_back({"gauges", GaugePicture()});
    out.push_back({"plate", PlatePicture()});
    for (int k = 1; k < 3; ++k) out.push_back({"sticker" + std::to_string(k), StickerPicture(k)});
    return out;
}

}  // namespace rq::contentgen
