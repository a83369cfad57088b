/*
 * Draws surface pictures from noise and plain arithmetic, without an input image. A fixed table
 * pairs a name with a recipe, a function that answers height and colour for one point (u, v), and
 * with the two numbers the normal map needs. RenderMaterial looks the name up, asks the recipe
 * once per pixel, and keeps the colours as one picture while the heights gather in a field that is
 * turned into the normal map at the end. Seeds are fixed in the table and the recipes keep no
 * state between calls, so pixels can be computed in any order.
 */
#include "tools/contentgen/Materials.h"

#include <cmath>
#include <functional>

#include "tools/contentgen/Noise.h"
#include "tools/contentgen/TextureKit.h"

namespace rq::contentgen {

namespace {

// One full turn. Sines of u or v below run a whole number of turns across the picture (3, 14,
// 128), so that they meet themselves at the opposite edge; a fractional count would leave a seam.
constexpr float kTau = 6.2831853f;

// What a recipe makes: height in metres and colour per pixel, from (u, v) in [0, 1).
struct Surface {
    float height = 0.f;
    Color colour;
};
using Recipe = std::function<Surface(float u, float v)>;

struct Entry {
    const char* name;
    float metres;    // the real size one picture covers, for the normal map's slopes
    float strength;  // normal map exaggeration
    Recipe recipe;
};

// Shared by "asphalt" and "road", which pass different seeds. The offsets added to the seed keep
// the four noise layers from following one another.
Surface Asphalt(float u, float v, std::uint32_t seed) {
    const float grain = Fbm(u, v, 32, 4, seed);
    const CellSample stones = CellNoise(u, v, 96, seed + 5);
    // The edges are given high to low, so the value grows as f1 shrinks towards a stone's centre.
    // A stone with id 0 counts half, one with id 1 in full.
    const float stone = SmoothStep(0.35f, 0.1f, stones.f1) * (0.5f + 0.5f * stones.id);
    const float patches = Fbm(u, v, 3, 3, seed + 9);
    // f2 - f1 falls to zero where two cells are equally near, which draws thin lines along the
    // cell borders.
    const float crack = SmoothStep(0.04f, 0.0f, CellNoise(u, v, 5, seed + 11).f2 - CellNoise(u, v, 5, seed + 11).f1);
    // The comparison counts as 0 or 1, so cracks show only where patches is above 0.55. The height
    // below uses the same test, which keeps the dark line on top of the dent. With grain 0.5, no
    // stone, patches 0.6 and crack 1: 0.18 + 0.05 + 0.006 - 0.08 = 0.156.
    float g = 0.18f + 0.10f * grain + 0.12f * stone + 0.06f * (patches - 0.5f) - 0.08f * crack * (patches > 0.55f);
    Surface s;
    s.height = 0.002f * grain + 0.0015f * stone - 0.003f * crack * (patches > 0.55f);
    s.colour = Color(g, g, g * 1.04f, 1.f);
    return s;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The order here is the order MaterialNames reports.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"asphalt", 4.f, 2.f, [](float u, float v) { return Asphalt(u, v, 11); }},
        {"road", 8.f, 2.f,
         [](float u, float v) {
             // Two lanes across u (one picture per road width), a picture's length along v:
             // solid edge lines and a dashed centre line.
             Surface s = Asphalt(u * 2.f - std::floor(u * 2.f), v, 12);
             // Paint covers 75 to 100 percent for noise between 0 and 1, so some asphalt shows
             // through the lines.
             const float wear = 0.75f + 0.25f * Fbm(u, v, 16, 3, 13);
             // Each edge line is 0.024 of the picture wide, about 19 cm on 8 m, with its middle
             // about 48 cm in from the side.
             const bool edge = std::abs(u - 0.06f) < 0.012f || std::abs(u - 0.94f) < 0.012f;
             // Paint for 0.3 of every 0.5 of v, so 2.4 m of line and 1.6 m of gap: v = 0.6 leaves
             // 0.1 and is painted, v = 0.4 is gap. The 0.5 must divide 1 evenly or the dashes
             // break at the picture's edge.
             const bool centre = std::abs(u - 0.5f) < 0.01f && std::fmod(v, 0.5f) < 0.3f;
             if (edge || centre) {
                 const Color paint = centre ? Color(0.86f, 0.72f, 0.25f) : Color(0.88f, 0.88f, 0.86f);
                 s.colour = Mix(s.colour, paint, wear);
                 // Paint stands 1.5 mm proud, which gives the lines an edge in the normal map too.
                 s.height += 0.0015f;
             }
             return s;
         }},
        {"dirt", 4.f, 3.f,
         [](float u, float v) {
             const float base = Fbm(u, v, 6, 5, 21);
             const CellSample pebbles = CellNoise(u, v, 40, 22);
             const float pebble = SmoothStep(0.3f, 0.12f, pebbles.f1);
             // Three ruts across u; the noise pushes them sideways by up to 0.08 of the width so
             // they don't run dead straight.
             const float ruts = 0.5f + 0.5f * std::sin((u + 0.08f * base) * kTau * 3.f);
             Surface s;
             s.height = 0.02f * base + 0.006f * pebble + 0.004f * ruts;
             const Color dry(0.47f, 0.36f, 0.25f), damp(0.33f, 0.24f, 0.16f), stone(0.55f, 0.5f, 0.44f);
             s.colour = Mix(Mix(damp, dry, base), stone, pebble * (0.4f + 0.6f * pebbles.id));
             return s;
         }},
        {"gravel", 2.f, 3.f,
         [](float u, float v) {
             const CellSample c = CellNoise(u, v, 48, 31);
             const float edge = SmoothStep(0.0f, 0.12f, c.f2 - c.f1);
             // A rounded cap that falls to zero at the stone's border. The max keeps the root's
             // argument from going negative once f1 passes about 0.79: f1 = 0.5 gives sqrt(0.6),
             // f1 = 0.8 would give sqrt(-0.024).
             const float bump = std::sqrt(std::max(0.f, 1.f - c.f1 * c.f1 * 1.6f)) * edge;
             const float g = 0.35f + 0.3f * c.id + 0.08f * Fbm(u, v, 32, 2, 32);
             Surface s;
             s.height = 0.012f * bump;
             s.colour = Mix(Color(0.16f, 0.15f, 0.14f), Color(g, g * 0.97f, g * 0.92f), edge);
             return s;
         }},
        {"grass", 3.f, 2.f,
         [](float u, float v) {
             const float patches = Fbm(u, v, 4, 4, 41);
             const float blades = Fbm(u, v * 0.25f, 128, 2, 42);
             const float clover = SmoothStep(0.25f, 0.1f, CellNoise(u, v, 24, 43).f1);
             Surface s;
             s.height = 0.01f * blades + 0.004f * patches;
             const Color lush(0.20f, 0.38f, 0.11f), dry(0.42f, 0.45f, 0.2f), dark(0.1f, 0.22f, 0.06f);
             // Dry grass starts at patches 0.55 and takes over fully at 0.8; below that only the
             // blades choose between dark and lush.
             s.colour = Mix(Mix(dark, lush, blades), dry, SmoothStep(0.55f, 0.8f, patches));
             s.colour = Mix(s.colour, Color(0.25f, 0.42f, 0.15f), clover * 0.4f);
             return s;
         }},
        {"sand", 4.f, 2.f,
         [](float u, float v) {
             const float n = Fbm(u, v, 8, 4, 51);
             // Fourteen ripples along v. The noise shifts them by up to 0.6 of a wave and the
             // inner sine bends them once across u.
             const float ripples = 0.5f + 0.5f * std::sin((v * 14.f + 0.6f * n + 0.15f * std::sin(u * kTau)) * kTau);
             // One random value per cell of a 4096 grid: up to that picture size each pixel lands
             // in its own cell, above it neighbours share one.
             const float grain =
                 HashUnit(static_cast<std::uint32_t>(u * 4096), static_cast<std::uint32_t>(v * 4096), 52);
             Surface s;
             s.height = 0.01f * ripples + 0.01f * n;
             const float k = 0.85f + 0.1f * n + 0.05f * grain;
             s.colour = Color(0.86f * k, 0.72f * k, 0.5f * k);
             return s;
         }},
        {"rock", 4.f, 4.f,
         [](float u, float v) {
             const float n = Fbm(u, v, 4, 6, 61);
             // Six layers along v, bent by the noise by up to one and a half layers.
             const float strata = 0.5f + 0.5f * std::sin((v * 6.f + n * 1.5f) * kTau);
             const CellSample c = CellNoise(u, v, 6, 62);
             const float crack = SmoothStep(0.05f, 0.0f, c.f2 - c.f1);
             Surface s;
             s.height = 0.08f * n + 0.02f * strata - 0.03f * crack;
             const float g = 0.38f + 0.2f * n + 0.06f * strata - 0.15f * crack;
             s.colour = Color(g * 1.02f, g * 0.98f, g * 0.93f);
             return s;
         }},
        {"mud", 4.f, 2.f,
         [](float u, float v) {
             const float n = Fbm(u, v, 5, 5, 71);
             const float puddles = SmoothStep(0.55f, 0.62f, Fbm(u, v, 3, 3, 72));
             const float tracks = 0.5f + 0.5f * std::sin((u + 0.05f * n) * kTau * 4.f);
             Surface s;
             // Puddles flatten everything beneath them to height 0, so the normal map has no slope
             // inside one.
             s.height = (0.02f * n + 0.008f * tracks) * (1.f - puddles);
             s.colour = Mix(Color(0.30f, 0.22f, 0.14f), Color(0.16f, 0.11f, 0.07f), 0.5f * n + 0.5f * puddles);
             return s;
         }},
        {"concrete", 4.f, 1.5f,
         [](float u, float v) {
             const float n = Fbm(u, v, 8, 5, 81);
             const float pores = SmoothStep(0.12f, 0.05f, CellNoise(u, v, 120, 82).f1);
             // Distance to the nearest multiple of 0.5, which makes slabs of 2 m in a 4 m picture:
             // u = 0.48 gives min(0.48, 0.02) = 0.02.
             const float du = std::min(std::fmod(u, 0.5f), 0.5f - std::fmod(u, 0.5f));
             const float dv = std::min(std::fmod(v, 0.5f), 0.5f - std::fmod(v, 0.5f));
             const float joint = SmoothStep(0.004f, 0.001f, std::min(du, dv));
             Surface s;
             s.height = 0.002f * n - 0.002f * pores - 0.006f * joint;
             const float g = 0.62f + 0.12f * (n - 0.5f) - 0.1f * pores - 0.25f * joint;
             s.colour = Color(g, g * 0.99f, g * 0.96f);
             return s;
         }},
        {"brick", 2.f, 2.f,
         [](float u, float v) {
             // Running bond: 8 courses, 4 bricks a course, every other course shifted by half.
             const float rows = 8.f, cols = 4.f;
             const float row = std::floor(v * rows);
             // The row count has to stay even, or the last course and the first of the next tile
             // would have the same shift.
             const float x = u * cols + (static_cast<int>(row) % 2 ? 0.5f : 0.f);
             const float fx = x - std::floor(x), fy = v * rows - row;
             const float mortar = std::max(SmoothStep(0.04f, 0.02f, std::min(fx, 1.f - fx) * 0.5f),
                                           SmoothStep(0.08f, 0.04f, std::min(fy, 1.f - fy)));
             // The remainder gives the two halves of a brick cut by the picture's edge one id. In
             // row 1, u = 0.95 gives x = 4.3, column 4, wrapped to 0; u = 0.05 gives x = 0.7, also
             // column 0.
             const float id = HashUnit(static_cast<std::uint32_t>(std::fmod(std::floor(x), cols)),
                                       static_cast<std::uint32_t>(row), 91);
             const float n = Fbm(u, v, 16, 3, 92);
             Surface s;
             s.height = 0.01f * (1.f - mortar) + 0.002f * n;
             const Color brick = Mix(Color(0.52f, 0.2f, 0.13f), Color(0.66f, 0.33f, 0.22f), id);
             s.colour = Mix(brick * (0.85f + 0.3f * n), Color(0.7f, 0.68f, 0.62f), mortar);
             s.colour.a = 1.f;
             return s;
         }},
        {"glass", 1.f, 0.3f,
         [](float u, float v) {
             const float smudge = Fbm(u, v, 4, 4, 101);
             Surface s;
             s.height = 0.0005f * smudge;
             const float k = 0.92f + 0.08f * smudge;
             s.colour = Color(k, k, k);
             return s;
         }},
        {"tyre", 0.5f, 3.f,
         [](float u, float v) {
             // Tread across v (the tyre's width), blocks round u: two staggered rows of blocks.
             const float lanes = v < 0.5f ? 0.f : 0.5f;
             // Sixteen blocks round u, the second row half a block along: at u = 0 bu is 0 in one
             // row and 0.5 in the other.
             const float bu = std::fmod(u * 16.f + lanes, 1.f);
             const float groove = std::max(SmoothStep(0.12f, 0.06f, std::min(bu, 1.f - bu)),
                                           SmoothStep(0.03f, 0.015f, std::abs(v - 0.5f)));
             // A thin cut through the middle of each block, kept at least 0.1 of the width away
             // from the centre groove.
             const float sipe = SmoothStep(0.02f, 0.0f, std::abs(bu - 0.5f)) * (std::abs(v - 0.5f) > 0.1f);
             const float n = Fbm(u, v, 32, 2, 111);
             Surface s;
             s.height = 0.008f * (1.f - groove) - 0.002f * sipe + 0.0005f * n;
             const float g = 0.09f + 0.03f * n - 0.04f * groove;
             s.colour = Color(g, g, g);
             return s;
         }},
        {"paint", 1.f, 0.4f,
         [](float u, float v) {
             // Metallic flakes: the colour comes from the material, the picture only speckles it.
             const float flake =
                 HashUnit(static_cast<std::uint32_t>(u * 2048), static_cast<std::uint32_t>(v * 2048), 121);
             Surface s;
             s.height = 0.0002f * flake;
             const float k = 0.95f + 0.05f * flake;
             s.colour = Color(k, k, k);
             return s;
         }},
        {"plastic", 1.f, 1.f,
         [](float u, float v) {
             const float n = Fbm(u, v, 64, 2, 131);
             Surface s;
             s.height = 0.0004f * n;
             const float k = 0.9f + 0.1f * n;
             s.colour = Color(k, k, k);
             return s;
         }},
        {"fabric", 0.5f, 1.5f,
         [](float u, float v) {
             // The two sines weigh a quarter each, so weave stays within 0 to 1. Showing 128
             // threads takes at least 256 pixels; smaller pictures fold them into a coarser false
             // pattern.
             const float weave = 0.5f + 0.25f * std::sin(u * kTau * 128.f) + 0.25f * std::sin(v * kTau * 128.f);
             const float n = Fbm(u, v, 16, 3, 141);
             Surface s;
             s.height = 0.0006f * weave;
             const float k = 0.8f + 0.1f * weave + 0.1f * n;
             s.colour = Color(k, k, k);
             return s;
         }},
    };
    return entries;
}

}  // namespace

std::vector<std::string> MaterialNames() {
    std::vector<std::string> names;
    for (const Entry& e : Entries()) names.push_back(e.name);
    return names;
}

// The size must be above zero, since it divides the metres. An unknown name leaves *out untouched.
bool RenderMaterial(const std::string& name, int size, MaterialPictures* out) {
    for (const Entry& e : Entries()) {
        if (name != e.name) continue;
        Field height(size, size);
        gfx::Image colour(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Samples at pixel centres, so u and v never reach 0 or 1: size 4 gives 0.125,
                // 0.375, 0.625 and 0.875.
                const Surface s = e.recipe((x + 0.5f) / size, (y + 0.5f) / size);
                height.at(x, y) = s.height;
                // Recipes may overshoot, so colour is clamped here, and alpha is 1 whatever the
                // recipe set. Height stays unclamped, in metres, and may be negative.
                colour.SetPixel(x, y, Color(Clamp01(s.colour.r), Clamp01(s.colour.g), Clamp01(s.colour.b), 1.f));
            }
        }
        out->name = name;
        out->colour = std::move(colour);
        // Metres per pixel puts the run in the same unit as the heights: 4 m at 1024 pixels is
        // about 3.9 mm a step. A new size therefore keeps the slopes true.
        out->normal = NormalMap(height, e.metres / size, e.strength);
        return true;
    }
    return false;
}

}  // namespace rq::contentgen
