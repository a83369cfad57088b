#include "platform/texpaint/UvRasterizer.h"

#include <algorithm>
#include <cmath>

namespace rq::texpaint {

namespace {

struct Texel {
    float r, g, b, a;
};

// Bilinear, with the decal's v counted upwards like any texture coordinate.
Texel SampleDecal(const Texture& decal, float u, float v) {
    const float fx = u * static_cast<float>(decal.width) - 0.5f;
    const float fy = (1.f - v) * static_cast<float>(decal.height) - 0.5f;
    const int x0 = std::clamp(static_cast<int>(std::floor(fx)), 0, decal.width - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(fy)), 0, decal.height - 1);
    const int x1 = std::min(x0 + 1, decal.width - 1);
    const int y1 = std::min(y0 + 1, decal.height - 1);
    const float tx = std::clamp(fx - std::floor(fx), 0.f, 1.f);
    const float ty = std::clamp(fy - std::floor(fy), 0.f, 1.f);
    const size_t w = static_cast<size_t>(decal.width);
    const uint8_t* p00 = &decal.pixels[(static_cast<size_t>(y0) * w + x0) * 4];
    const uint8_t* p10 = &decal.pixels[(static_cast<size_t>(y0) * w + x1) * 4];
    const uint8_t* p01 = &decal.pixels[(static_cast<size_t>(y1) * w + x0) * 4];
    const uint8_t* p11 = &decal.pixels[(static_cast<size_t>(y1) * w + x1) * 4];
    float c[4];
    for (int i = 0; i < 4; ++i) {
        const float top = p00[i] + (p10[i] - p00[i]) * tx;
        const float bottom = p01[i] + (p11[i] - p01[i]) * tx;
        c[i] = (top + (bottom - top) * ty) * (1.f / 255.f);
    }
    return {c[0], c[1], c[2], c[3]};
}

uint8_t Mix(uint8_t dst, float src01, float k) {
    const float d = static_cast<float>(dst);
    return static_cast<uint8_t>(std::clamp(d + (src01 * 255.f - d) * k + 0.5f, 0.f, 255.f));
}

bool HasPixels(const Texture* t) {
    return t && t->width > 0 && t->height > 0 &&
           t->pixels.size() >= static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
}

// Decal space: x and y across the footprint (0..1 inside), z the distance along the spot's axis.
Matrix4 DecalFromObject(const PaintJob& job) {
    const Quaternion turned = job.spot.rotation * Quat::AngleAxis(job.spot.angle, Vec3::forward);
    const Matrix4 spotToWorld = glm::translate(Matrix4(1.f), job.spot.position) * glm::mat4_cast(turned);
    const float inv = 1.f / job.spot.size;
    const Matrix4 toUnit =
        glm::translate(Matrix4(1.f), Vector3(0.5f, 0.5f, 0.f)) * glm::scale(Matrix4(1.f), Vector3(inv, inv, 1.f));
    return toUnit * glm::inverse(spotToWorld) * job.objectToWorld;
}

}  // namespace

PaintResult PaintUv(const PaintJob& job, PaintScratch& scratch) {
    PaintResult result;
    const gfx::MeshData* mesh = job.mesh;
    if (!mesh || mesh->uvs.size() < mesh->positions.size() || !HasPixels(job.decal) || !HasPixels(job.target))
        return result;
    if (!(job.spot.size > 0.f) || !std::isfinite(job.spot.size)) return result;
    if (job.blend == PaintBlend::Restore &&
        (!HasPixels(job.saved) || job.saved->width != job.target->width || job.saved->height != job.target->height))
        return result;

    const Matrix4 m = DecalFromObject(job);
    const size_t vertexCount = mesh->positions.size();
    scratch.decalSpace.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i) scratch.decalSpace[i] = Vector3(m * Vector4(mesh->positions[i], 1.f));

    // A mirrored object turns its triangles' winding over.
    const bool mirrored = glm::determinant(glm::mat3(job.objectToWorld)) < 0.f;
    const float size = job.spot.size;
    const std::uint32_t end =
        std::min<std::uint32_t>(job.indexStart + job.indexCount, static_cast<std::uint32_t>(mesh->indices.size()));
    scratch.candidates.clear();
    scratch.nearDepth.clear();
    float nearest = 1e30f;
    for (std::uint32_t i = job.indexStart; i + 2 < end; i += 3) {
        const std::uint32_t ia = mesh->indices[i], ib = mesh->indices[i + 1], ic = mesh->indices[i + 2];
        if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
        const Vector3 a = scratch.decalSpace[ia], b = scratch.decalSpace[ib], c = scratch.decalSpace[ic];
        if (std::max({a.x, b.x, c.x}) < 0.f || std::min({a.x, b.x, c.x}) > 1.f) continue;
        if (std::max({a.y, b.y, c.y}) < 0.f || std::min({a.y, b.y, c.y}) > 1.f) continue;
        if (std::max({a.z, b.z, c.z}) < 0.f) continue;  // behind the spot
        // Front faces look back at the spot (the front normal is cross(b - a, c - a)).
        const float nz = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (mirrored ? nz <= 0.f : nz >= 0.f) continue;
        const float zMin = std::max(std::min({a.z, b.z, c.z}), 0.f);
        nearest = std::min(nearest, zMin);
        scratch.candidates.push_back(i);
        scratch.nearDepth.push_back(zMin);
    }
    if (scratch.candidates.empty()) return result;

    Texture& target = *job.target;
    const int width = target.width, height = target.height;
    const float fw = static_cast<float>(width), fh = static_cast<float>(height);
    int ax0 = width, ay0 = height, ax1 = 0, ay1 = 0;
    const Color tint = job.color;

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
        const Vector3 e2((p[2].x - p[0].x) * size, (p[2].y - p[0].y) * size, p[2].z - p[0].z);
        const Vector3 normal = glm::cross(e1, e2);
        const float normalLength = glm::length(normal);
        if (!(normalLength > 0.f)) continue;
        const float facing = std::clamp(std::fabs(normal.z) / normalLength * 4.f, 0.f, 1.f);

        // Texel -> barycentric (b1, b2) and the footprint's corners back in texels.
        const Vector2 te1 = t[1] - t[0], te2 = t[2] - t[0];
        const float det = te1.x * te2.y - te1.y * te2.x;
        if (std::fabs(det) < 1e-9f) continue;
        const Vector2 de1 = d[1] - d[0], de2 = d[2] - d[0];
        const float ddet = de1.x * de2.y - de1.y * de2.x;
        if (std::fabs(ddet) < 1e-12f) continue;
        float fx0 = std::min({t[0].x, t[1].x, t[2].x}), fx1 = std::max({t[0].x, t[1].x, t[2].x});
        float fy0 = std::min({t[0].y, t[1].y, t[2].y}), fy1 = std::max({t[0].y, t[1].y, t[2].y});
        {
            float cx0 = 1e30f, cx1 = -1e30f, cy0 = 1e30f, cy1 = -1e30f;
            const Vector2 corners[4] = {{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}};
            for (const Vector2& corner : corners) {
                const Vector2 q = corner - d[0];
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

        // Barycentrics and decal coordinates step linearly along a row.
        const float inv = 1.f / det;
        const float b1dx = te2.y * inv, b1dy = -te2.x * inv;
        const float b2dx = -te1.y * inv, b2dy = te1.x * inv;
        bool touched = false;
        for (int y = y0; y < y1; ++y) {
            const float qy = static_cast<float>(y) + 0.5f - t[0].y;
            const float qx = static_cast<float>(x0) + 0.5f - t[0].x;
            float b1 = qx * b1dx + qy * b1dy;
            float b2 = qx * b2dx + qy * b2dy;
            uint8_t* row = target.pixels.data() + (static_cast<size_t>(y) * width + x0) * 4;
            const uint8_t* savedRow =
                job.saved ? job.saved->pixels.data() + (static_cast<size_t>(y) * width + x0) * 4 : nullptr;
            for (int x = x0; x < x1; ++x, b1 += b1dx, b2 += b2dx, row += 4) {
                if (b1 < 0.f || b2 < 0.f || b1 + b2 > 1.f) continue;
                const float du = d[0].x + de1.x * b1 + de2.x * b2;
                const float dv = d[0].y + de1.y * b1 + de2.y * b2;
                if (du < 0.f || du > 1.f || dv < 0.f || dv > 1.f) continue;
                const Texel s = SampleDecal(*job.decal, du, dv);
                if (job.blend == PaintBlend::Stamp) {
                    const float k = s.a * tint.a * job.alpha * facing;
                    if (k <= 0.f) continue;
                    row[0] = Mix(row[0], s.r * tint.r, k);
                    row[1] = Mix(row[1], s.g * tint.g, k);
                    row[2] = Mix(row[2], s.b * tint.b, k);
                    row[3] = Mix(row[3], 1.f, k);
                } else {
                    const float k = s.a * job.alpha * facing;
                    if (k <= 0.f) continue;
                    const uint8_t* from = savedRow + static_cast<size_t>(x - x0) * 4;
                    for (int c = 0; c < 4; ++c) row[c] = Mix(row[c], from[c] * (1.f / 255.f), k);
                }
                touched = true;
            }
        }
        if (!touched) continue;
        ++result.triangles;
        ax0 = std::min(ax0, x0), ay0 = std::min(ay0, y0), ax1 = std::max(ax1, x1), ay1 = std::max(ay1, y1);
    }
    if (ax1 > ax0 && ay1 > ay0) {
        result.area = {ax0, ay0, ax1, ay1};
        target.ChangedRect(ax0, ay0, ax1 - ax0, ay1 - ay0);
    }
    return result;
}

}  // namespace rq::texpaint
