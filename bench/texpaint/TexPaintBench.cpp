// Targets: a 256 x 256-texel stamp at most 1 ms, a 32 x 32 stamp at most 0.1 ms (the cost
// follows the footprint), restores the same, saving the state at most 10 ms, no allocation per
// stamp, stamp and upload together at most 3 ms a frame; painted texture and saved state at
// most 32 MB together.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/engine/World.h"
#include "platform/engine/components/Renderers.h"
#include "platform/render/AssetBridge.h"
#include "platform/texpaint/TexturePainter.h"
#include "tests/render/GlTestSupport.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace rq::texpaint {
namespace {

constexpr int kTextureSize = 2048;
constexpr int kGrid = 29;  // 6 x 29 x 29 x 2 = 10,092 triangles

// A rounded box of radius about 1 with each side on its own square tile of a 3 x 2 atlas.
gfx::MeshData RoundedBody() {
    gfx::MeshData m;
    const float tile = 1.f / 3.f, margin = 0.01f;
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const float sign = face % 2 == 0 ? 1.f : -1.f;
        const uint32_t base = static_cast<uint32_t>(m.positions.size());
        for (int j = 0; j <= kGrid; ++j) {
            for (int i = 0; i <= kGrid; ++i) {
                const float a = static_cast<float>(i) / kGrid * 2.f - 1.f;
                const float b = static_cast<float>(j) / kGrid * 2.f - 1.f;
                Vector3 p(0.f);
                p[axis] = sign;
                p[(axis + 1) % 3] = a;
                p[(axis + 2) % 3] = b;
                const float k = 6.f;
                const float norm = std::pow(
                    std::pow(std::fabs(p.x), k) + std::pow(std::fabs(p.y), k) + std::pow(std::fabs(p.z), k), 1.f / k);
                m.positions.push_back(p / norm);
                const float u0 = static_cast<float>(face % 3) * tile, v0 = static_cast<float>(face / 3) * tile;
                m.uvs.push_back({u0 + margin + (a * 0.5f + 0.5f) * (tile - 2 * margin),
                                 v0 + margin + (b * 0.5f + 0.5f) * (tile - 2 * margin)});
            }
        }
        for (int j = 0; j < kGrid; ++j) {
            for (int i = 0; i < kGrid; ++i) {
                const uint32_t q0 = base + static_cast<uint32_t>(j * (kGrid + 1) + i), q1 = q0 + 1, q3 = q0 + kGrid + 1,
                               q2 = q3 + 1;
                for (auto tri : {std::array<uint32_t, 3>{q0, q1, q2}, std::array<uint32_t, 3>{q0, q2, q3}}) {
                    const Vector3 pa = m.positions[tri[0]], pb = m.positions[tri[1]], pc = m.positions[tri[2]];
                    // Front faces (clockwise from outside) look away from the middle.
                    if (glm::dot(glm::cross(pb - pa, pc - pa), pa + pb + pc) < 0.f) std::swap(tri[1], tri[2]);
                    m.indices.insert(m.indices.end(), tri.begin(), tri.end());
                }
            }
        }
    }
    m.Complete();
    return m;
}

struct Bench {
    World world;
    Object* body = nullptr;
    std::shared_ptr<Texture> clean;
    std::shared_ptr<Texture> decal = Texture::Create(128, 128, Color::White());

    Bench() {
        RegisterTexPaintComponents(world.types());
        body = &world.CreateObject("Body");
        auto mesh = std::make_shared<Mesh>();
        gfx::AttachMeshData(*mesh, RoundedBody());
        body->AddComponent<MeshFilter>()->mesh = mesh;
        auto material = std::make_shared<Material>();
        clean = Texture::Create(kTextureSize, kTextureSize, Color(0.7f, 0.72f, 0.75f, 1.f));
        clean->path = "textures/body.png";
        material->SetTexture("_MainTex", clean);
        body->AddComponent<MeshRenderer>()->sharedMaterials = {material};
        // The invisible first stamp makes the copy, as the paint screen does.
        Stamp(*body, {0.f, 0.f, -3.f}, Quat::Identity(), *decal, {DecalSize(world, 0.1f), NormalizedAlpha(world, 0.f)});
        SaveState(*body, {});
    }
    Texture& Shown() { return *body->GetComponent<Renderer>()->sharedMaterial()->GetTexture("_MainTex"); }
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

// A side tile spans about 660 texels across 2 m: 256 texels are about 0.78 m, 32 about 0.097 m.
float SizeForTexels(int texels) { return static_cast<float>(texels) / 660.f * 2.f; }

void Paint(benchmark::State& state, bool restore) {
    Bench& b = Shared();
    const float size = SizeForTexels(static_cast<int>(state.range(0)));
    const OptionList options{DecalSize(b.world, size), DecalColor(b.world, Color(0.9f, 0.2f, 0.1f, 1.f))};
    const long long before = gAllocations.load();
    long long stamps = 0;
    bool all = false;
    for (auto _ : state) {
        // Walk across the front a little each time so no two stamps are the same.
        const float x = 0.3f * std::sin(static_cast<float>(stamps) * 0.37f);
        const Vector3 at(x, 0.f, -3.f);
        PaintOutcome o = restore ? Restore(*b.body, at, Quat::Identity(), *b.decal, options)
                                 : Stamp(*b.body, at, Quat::Identity(), *b.decal, options);
        benchmark::DoNotOptimize(o.triangles);
        ++stamps;
    }
    Texture::ChangedArea area = b.Shown().TakeChanges(all);
    state.counters["allocations/stamp"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(std::max(1LL, stamps));
    (void)area;
    // The footprint of one stamp, measured.
    Stamp(*b.body, {0.f, 0.f, -3.f}, Quat::Identity(), *b.decal, options);
    area = b.Shown().TakeChanges(all);
    state.counters["footprint_w"] = area.x1 - area.x0;
    state.counters["footprint_h"] = area.y1 - area.y0;
    state.counters["target_ms"] = state.range(0) >= 256 ? 1.0 : 0.1;
}

void BM_Stamp(benchmark::State& state) { Paint(state, false); }
void BM_Restore(benchmark::State& state) { Paint(state, true); }
BENCHMARK(BM_Stamp)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_Bake(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) SaveState(*b.body, {});
    auto* container = b.body->GetComponent<PaintRestoreContainer>();
    state.counters["painted_plus_saved_MB"] =
        static_cast<double>(container->textureByProperty->OwnBytes()) / (1024.0 * 1024.0);
    state.counters["target_ms"] = 10.0;
}
BENCHMARK(BM_Bake)->Unit(benchmark::kMillisecond);

// One frame of continuous painting: a 256-texel stamp and the upload of what it changed.
void BM_StampAndUpload(benchmark::State& state) {
    std::string why;
    gfx::test::GlContext* gl = gfx::test::SharedGl(&why);
    if (!gl) {
        state.SkipWithError(why.c_str());
        return;
    }
    Bench& b = Shared();
    Texture& shown = b.Shown();
    gfx::Texture* drawable = gfx::TextureOf(shown);
    drawable->Handle();
    glFinish();
    const OptionList options{DecalSize(b.world, SizeForTexels(256)), DecalColor(b.world, Color::Blue())};
    float t = 0.f;
    for (auto _ : state) {
        t += 0.2f;
        Stamp(*b.body, {0.3f * std::sin(t), 0.f, -3.f}, Quat::Identity(), *b.decal, options);
        gfx::TextureOf(shown)->Handle();
        glFinish();  // the upload done, not only queued
    }
    state.counters["target_ms"] = 3.0;
}
BENCHMARK(BM_StampAndUpload)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace rq::texpaint

BENCHMARK_MAIN();
