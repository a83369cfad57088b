/*
 * Projects a decal from a spot in space onto a mesh and draws it on the CPU into the texture the
 * mesh's UVs point at. PaintUv moves the vertices into decal space, gathers the triangles that
 * face the spot and may overlap the footprint, and then draws those near enough to the closest
 * one. For each triangle it cuts every texel row to the run inside both triangle and footprint,
 * and BlendRun mixes that run into the target. The caller's scratch holds the vertices and
 * candidates and is refilled by each call. The target learns of the changed rectangle once, at the
 * end.
 */
#include "platform/texpaint/UvRasterizer.h"

#include <algorithm>
#include <cmath>

namespace rq::texpaint {

namespace {

// The decal's texels with the bilinear weights in fixed point (8 fractional bits).
struct DecalSampler {
    const uint8_t* pixels;
    int width, height;
    float fw, fh;
};

// Texels [begin, end) of a row, narrowed by each linear condition value + step * i >= 0.
struct Span {
    int begin, end;
    // With value -2.5 and step 1 the crossing is at 2.5 and begin rises to 3. With value 2.5 and
    // step -1 the crossing is the same, but end drops to 3, so texel 2 is the last one kept.
    void Keep(float value, float step) {
        if (step == 0.f) {
            // The value is the same along the whole row, so the row is kept or emptied as a whole.
            if (value < 0.f) end = begin;
            return;
        }
        // Where the condition crosses zero, kept to a range an int holds.
        const float at = std::clamp(-value / step, -1e7f, 1e7f);
        if (step > 0.f) {
            begin = std::max(begin, static_cast<int>(std::ceil(at)));
        } else {
            end = std::min(end, static_cast<int>(std::floor(at)) + 1);
        }
    }
};

// One run of texels: a stamp (saved == null) tints the decal and blends it in; a restore
// blends the saved texels back under the decal's shape. The decal position steps in 16.16
// fixed point along the run. True when anything changed.
bool BlendRun(uint8_t* row, const uint8_t* saved, const Span& span, float du, float dv, float dudx, float dvdx,
              const DecalSampler& d, const int tint[4], float strength) {
    // Opacity in 1/65536ths: decal alpha (0..255) times the strength (0..1) scaled by 257.
    const int scale = static_cast<int>(strength * 257.f + 0.5f);
    // Tints in 1/65536ths of a byte's worth (255 * 257 = 65535).
    const int tr = tint[0] * 257, tg = tint[1] * 257, tb = tint[2] * 257;
    // Texel centres lie at half positions, hence the 0.5: du = 0.5 on a decal 64 wide gives 31.5,
    // midway between texels 31 and 32. v is turned over because row 0 of the pixels is at v = 1.
    const float fx0 = du * d.fw - 0.5f, fy0 = (1.f - dv) * d.fh - 0.5f;
    const float fxd = dudx * d.fw, fyd = -dvdx * d.fh;
    const float start = static_cast<float>(span.begin);
    // 64 bits, because 16.16 in an int ends at 32768 texels and a tiny triangle under a large
    // decal can step further than that.
    int64_t fx = static_cast<int64_t>((fx0 + fxd * start) * 65536.f);
    int64_t fy = static_cast<int64_t>((fy0 + fyd * start) * 65536.f);
    const int64_t sx = static_cast<int64_t>(fxd * 65536.f), sy = static_cast<int64_t>(fyd * 65536.f);
    const int64_t maxX = static_cast<int64_t>(d.width - 1) << 16, maxY = static_cast<int64_t>(d.height - 1) << 16;
    const size_t stride = static_cast<size_t>(d.width) * 4;
    bool touched = false;
    uint8_t* px = row + static_cast<size_t>(span.begin) * 4;
    const uint8_t* from = saved ? saved + static_cast<size_t>(span.begin) * 4 : nullptr;
    for (int i = span.begin; i < span.end; ++i, fx += sx, fy += sy, px += 4) {
        // Holds the position on the outermost texel centres, so the border half texel repeats the
        // edge instead of reading outside the decal.
        const int64_t cx = fx < 0 ? 0 : fx > maxX ? maxX : fx;
        const int64_t cy = fy < 0 ? 0 : fy > maxY ? maxY : fy;
        const int x0 = static_cast<int>(cx >> 16), y0 = static_cast<int>(cy >> 16);
        // The weights are the top 8 bits of the fraction. One across times one down gives 16
        // fractional bits, which channel rounds and shifts away.
        const int tx = static_cast<int>((cx >> 8) & 255), ty = static_cast<int>((cy >> 8) & 255);
        // In the last column or row the neighbour is the texel itself.
        const size_t right = x0 + 1 < d.width ? 4 : 0;
        const size_t down = y0 + 1 < d.height ? stride : 0;
        const uint8_t* p00 = d.pixels + static_cast<size_t>(y0) * stride + static_cast<size_t>(x0) * 4;
        const uint8_t* p01 = p00 + down;
        auto channel = [&](int c) {
            const int top = p00[c] * (256 - tx) + p00[right + c] * tx;
            const int bottom = p01[c] * (256 - tx) + p01[right + c] * tx;
            return (top * (256 - ty) + bottom * ty + (1 << 15)) >> 16;  // 0..255
        };
        // Full alpha and strength give 255 * 257 = 65535, one short of 65536. The rounding below
        // still makes the blend complete: a channel goes from 0 to 255, or from 255 to 0, in one
        // pass.
        const int k = channel(3) * scale;  // 0..65536
        if (k <= 0) {
            // The saved texels must keep pace with px even where nothing is drawn.
            if (from) from += 4;
            continue;
        }
        if (from) {
            // A restore brings back all four channels, alpha included.
            for (int c = 0; c < 4; ++c) px[c] = static_cast<uint8_t>(px[c] + (((from[c] - px[c]) * k + 32768) >> 16));
            from += 4;
        } else {
            // The tint multiplies the decal's colour: a decal byte of 255 with a tint byte of 128
            // gives 128.
            const int r = (channel(0) * tr + 32768) >> 16, g = (channel(1) * tg + 32768) >> 16,
                      b = (channel(2) * tb + 32768) >> 16;
            px[0] = static_cast<uint8_t>(px[0] + (((r - px[0]) * k + 32768) >> 16));
            px[1] = static_cast<uint8_t>(px[1] + (((g - px[1]) * k + 32768) >> 16));
            px[2] = static_cast<uint8_t>(px[2] + (((b - px[2]) * k + 32768) >> 16));
            // Alpha moves towards 255, not towards the decal's alpha, so painted texels become
            // more opaque.
            px[3] = static_cast<uint8_t>(px[3] + (((255 - px[3]) * k + 32768) >> 16));
        }
        touched = true;
    }
    return touched;
}

bool HasPixels(const Texture* t) {
    // Four bytes per texel, multiplied as size_t so large textures do not overflow an int.
    return t && t->width > 0 && t->height > 0 &&
           t->pixels.size() >= static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
}

// Decal space: x and y across the footprint (0..1 inside), z the distance along the spot's axis.
Matrix4 DecalFromObject(const PaintJob& job) {
    // The angle turns the decal about the spot's own forward axis before the spot's rotation
    // applies, so it spins the picture without changing the direction of projection.
    const Quaternion turned = job.spot.rotation * Quat::AngleAxis(job.spot.angle, Vec3::forward);
    const Matrix4 spotToWorld = glm::translate(Matrix4(1.f), job.spot.position) * glm::mat4_cast(turned);
    // With size 2, a point 1 unit to the side of the axis lands at 0.5 + 1 / 2 = 1, the edge of
    // the footprint. z is not scaled and stays a world distance.
    const float inv = 1.f / job.spot.size;
    const Matrix4 toUnit =
        glm::translate(Matrix4(1.f), Vector3(0.5f, 0.5f, 0.f)) * glm::scale(Matrix4(1.f), Vector3(inv, inv, 1.f));
    return toUnit * glm::inverse(spotToWorld) * job.objectToWorld;
}

}  // namespace

// A job that cannot be drawn returns an empty result before any texel is touched.
PaintResult PaintUv(const PaintJob& job, PaintScratch& scratch) {
    PaintResult result;
    const gfx::MeshData* mesh = job.mesh;
    if (!mesh || mesh->uvs.size() < mesh->positions.size() || !HasPixels(job.decal) || !HasPixels(job.target))
        return result;
    // Written as a negated test so that NaN is turned away too; the size is divided by later.
    if (!(job.spot.size > 0.f) || !std::isfinite(job.spot.size)) return result;
    // Saved texels are read at the same offsets as the target's, so both textures must have the
    // same dimensions.
    if (job.blend == PaintBlend::Restore &&
        (!HasPixels(job.saved) || job.saved->width != job.target->width || job.saved->height != job.target->height))
        return result;

    const Matrix4 m = DecalFromObject(job);
    const size_t vertexCount = mesh->positions.size();
    scratch.decalSpace.resize(vertexCount);
    // Done once per vertex, since triangles share vertices.
    for (size_t i = 0; i < vertexCount; ++i) scratch.decalSpace[i] = Vector3(m * Vector4(mesh->positions[i], 1.f));

    // A mirrored object turns its triangles' winding over.
    const bool mirrored = glm::determinant(glm::mat3(job.objectToWorld)) < 0.f;
    const float size = job.spot.size;
    const std::uint32_t end =
        std::min<std::uint32_t>(job.indexStart + job.indexCount, static_cast<std::uint32_t>(mesh->indices.size()));
    scratch.candidates.clear();
    scratch.nearDepth.clear();
    float nearest = 1e30f;
    // An incomplete triangle at the end of the range is left out.
    for (std::uint32_t i = job.indexStart; i + 2 < end; i += 3) {
        const std::uint32_t ia = mesh->indices[i], ib = mesh->indices[i + 1], ic = mesh->indices[i + 2];
        if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
        const Vector3 a = scratch.decalSpace[ia], b = scratch.decalSpace[ib], c = scratch.decalSpace[ic];
        if (std::max({a.x, b.x, c.x}) < 0.f || std::min({a.x, b.x, c.x}) > 1.f) continue;
        if (std::max({a.y, b.y, c.y}) < 0.f || std::min({a.y, b.y, c.y}) > 1.f) continue;
        if (std::max({a.z, b.z, c.z}) < 0.f) continue;  // behind the spot
        // Front faces look back at the spot (the front normal is cross(b - a, c - a)).
        const float nz = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Triangles seen exactly edge on (nz of 0) are dropped in both cases.
        if (mirrored ? nz <= 0.f : nz >= 0.f) continue;
        // A triangle that reaches behind the spot counts as depth 0, so nearest never goes
        // negative.
        const float zMin = std::max(std::min({a.z, b.z, c.z}), 0.f);
        nearest = std::min(nearest, zMin);
        scratch.candidates.push_back(i);
        scratch.nearDepth.push_back(zMin);
    }
    if (scratch.candidates.empty()) return result;

    Texture& target = *job.target;
    const int width = target.width, height = target.height;
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    // Starts inside out, so the first painted triangle sets all four edges.
    int ax0 = width, ay0 = height, ax1 = 0, ay1 = 0;
    const Color tint = job.color;
    const int tintBytes[4] = {static_cast<int>(Clamp01(tint.r) * 255.f + 0.5f),
                              static_cast<int>(Clamp01(tint.g) * 255.f + 0.5f),
                              static_cast<int>(Clamp01(tint.b) * 255.f + 0.5f), 255};
    const DecalSampler sampler{job.decal->pixels.data(), job.decal->width, job.decal->height,
                               static_cast<float>(job.decal->width), static_cast<float>(job.decal->height)};

    // A second pass, because nearest is known only after all triangles were seen. The depth
    // allowance is one decal size: with nearest 3 and size 0.5, a triangle starting at 3.4 is
    // painted and one at 3.6 is not.
    for (size_t n = 0; n < scratch.candidates.size(); ++n) {
        // Only the surface nearest the spot: the far side of the body stays clean.
        if (scratch.nearDepth[n] > nearest + size) continue;
        const std::uint32_t i = scratch.candidates[n];
        const std::uint32_t idx[3] = {mesh->indices[i], mesh->indices[i + 1], mesh->indices[i + 2]};
        Vector2 t[3], d[3];
        Vector3 p[3];
        for (int k = 0; k < 3; ++k) {
            const Vector2 uv = mesh->uvs[idx[k]];
            t[k] = Vector2(uv.x * fw, (1.f - uv.y) * fh);
            p[k] = scratch.decalSpace[idx[k]];
            d[k] = Vector2(p[k].x, p[k].y);
        }
        // How squarely the triangle faces the spot: grazing surfaces take less paint.
        const Vector3 e1((p[1].x - p[0].x) * size, (p[1].y - p[0].y) * size, p[1].z - p[0].z);
        // Multiplying x and y by size undoes the footprint scaling, which would otherwise tilt the
        // normal.
        const Vector3 e2((p[2].x - p[0].x) * size, (p[2].y - p[0].y) * size, p[2].z - p[0].z);
        const Vector3 normal = glm::cross(e1, e2);
        const float normalLength = glm::length(normal);
        if (!(normalLength > 0.f)) continue;
        // Full strength holds until the cosine between normal and axis falls below 0.25, about 75
        // degrees off; a cosine of 0.1 gives 0.4.
        const float facing = std::clamp(std::fabs(normal.z) / normalLength * 4.f, 0.f, 1.f);

        // Texel -> barycentric (b1, b2) and the footprint's corners back in texels.
        const Vector2 te1 = t[1] - t[0], te2 = t[2] - t[0];
        const float det = te1.x * te2.y - te1.y * te2.x;
        // A triangle without area in the texture cannot be inverted; the same goes for one without
        // area in the decal plane just below.
        if (std::fabs(det) < 1e-9f) continue;
        const Vector2 de1 = d[1] - d[0], de2 = d[2] - d[0];
        const float ddet = de1.x * de2.y - de1.y * de2.x;
        if (std::fabs(ddet) < 1e-12f) continue;
        float fx0 = std::min({t[0].x, t[1].x, t[2].x}), fx1 = std::max({t[0].x, t[1].x, t[2].x});
        float fy0 = std::min({t[0].y, t[1].y, t[2].y}), fy1 = std::max({t[0].y, t[1].y, t[2].y});
        {
            // Maps the footprint's corners into the texture through the triangle's own mapping. On
            // a large triangle under a small decal this box leaves far fewer rows to walk.
            float cx0 = 1e30f, cx1 = -1e30f, cy0 = 1e30f, cy1 = -1e30f;
            const Vector2 corners[4] = {{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}};
            for (const Vector2& corner : corners) {
                const Vector2 q = corner - d[0];
                // Cramer's rule: solves q = de1 * b1 + de2 * b2.
                const float b1 = (q.x * de2.y - q.y * de2.x) / ddet;
                const float b2 = (de1.x * q.y - de1.y * q.x) / ddet;
                const Vector2 texel = t[0] + te1 * b1 + te2 * b2;
                cx0 = std::min(cx0, texel.x), cx1 = std::max(cx1, texel.x);
                cy0 = std::min(cy0, texel.y), cy1 = std::max(cy1, texel.y);
            }
            fx0 = std::max(fx0, cx0), fx1 = std::min(fx1, cx1);
            fy0 = std::max(fy0, cy0), fy1 = std::min(fy1, cy1);
        }
        const int x0 = std::max(static_cast<int>(std::floor(fx0)), 0);
        const int x1 = std::min(static_cast<int>(std::ceil(fx1)), width);
        const int y0 = std::max(static_cast<int>(std::floor(fy0)), 0);
        const int y1 = std::min(static_cast<int>(std::ceil(fy1)), height);
        if (x1 <= x0 || y1 <= y0) continue;

        // Barycentrics and decal coordinates step linearly along a row, so each row's run of
        // texels inside both the triangle and the footprint is found up front.
        const float inv = 1.f / det;
        // The change of b1 and b2 for one texel to the right (dx) and one row down (dy).
        const float b1dx = te2.y * inv, b1dy = -te2.x * inv;
        const float b2dx = -te1.y * inv, b2dy = te1.x * inv;
        const float dudx = de1.x * b1dx + de2.x * b2dx, dvdx = de1.y * b1dx + de2.y * b2dx;
        // A restore ignores the tint's alpha. For a stamp they multiply: tint alpha 0.5, opacity
        // 0.5 and facing 1 give 0.25.
        const float strength = (job.blend == PaintBlend::Stamp ? tint.a : 1.f) * job.alpha * facing;
        if (!(strength > 0.f)) continue;
        bool touched = false;
        for (int y = y0; y < y1; ++y) {
            // Measured at the texel's centre, from the first corner.
            const float qy = static_cast<float>(y) + 0.5f - t[0].y;
            const float qx = static_cast<float>(x0) + 0.5f - t[0].x;
            const float b1 = qx * b1dx + qy * b1dy;
            const float b2 = qx * b2dx + qy * b2dy;
            const float du = d[0].x + de1.x * b1 + de2.x * b2;
            const float dv = d[0].y + de1.y * b1 + de2.y * b2;
            // Counted from x0, as are the row pointers and the values at the row's start.
            Span span{0, x1 - x0};
            // The first three conditions keep the run inside the triangle, the other four inside
            // the footprint.
            span.Keep(b1, b1dx);
            span.Keep(b2, b2dx);
            span.Keep(1.f - b1 - b2, -(b1dx + b2dx));
            span.Keep(du, dudx);
            span.Keep(1.f - du, -dudx);
            span.Keep(dv, dvdx);
            span.Keep(1.f - dv, -dvdx);
            if (span.end <= span.begin) continue;
            uint8_t* row = target.pixels.data() + (static_cast<size_t>(y) * width + x0) * 4;
            const uint8_t* savedRow =
                job.saved ? job.saved->pixels.data() + (static_cast<size_t>(y) * width + x0) * 4 : nullptr;
            if (job.blend == PaintBlend::Stamp) {
                touched |= BlendRun(row, nullptr, span, du, dv, dudx, dvdx, sampler, tintBytes, strength);
            } else {
                touched |= BlendRun(row, savedRow, span, du, dv, dudx, dvdx, sampler, tintBytes, strength);
            }
        }
        // A triangle that met only transparent decal texels is neither counted nor added to the
        // changed area.
        if (!touched) continue;
        ++result.triangles;
        ax0 = std::min(ax0, x0), ay0 = std::min(ay0, y0), ax1 = std::max(ax1, x1), ay1 = std::max(ay1, y1);
    }
    if (ax1 > ax0 && ay1 > ay0) {
        // The right and bottom edges are exclusive, while ChangedRect takes a width and height.
        result.area = {ax0, ay0, ax1, ay1};
        target.ChangedRect(ax0, ay0, ax1 - ax0, ay1 - ay0);
    }
    return result;
}

}  // namespace rq::texpaint
