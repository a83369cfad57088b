/*
 * Makes option tokens and folds a list of them into the values one stamp or restore works with.
 * Each option function stores its value in the world's shared paint settings and returns the same
 * value as a token. Resolve starts from the shared colour, angle and property and lets the listed
 * tokens override them, so making a token of those kinds affects later calls even when no list
 * holds it.
 */
#include "platform/texpaint/PaintOptions.h"

#include <cmath>

#include "platform/engine/WorldShared.h"

namespace rq::texpaint {

OptionList::OptionList(std::initializer_list<PaintOption> options) {
    for (const PaintOption& o : options) Add(o);
}

bool OptionList::Add(PaintOption option) {
    if (count_ >= kCapacity) return false;
    items_[count_++] = std::move(option);
    return true;
}

PaintSettings& SettingsOf(World& world) { return SharedOf<PaintSettings>(world); }

namespace {
// Keeps NaN and infinity out of the shared settings, where they would stay in force for later
// calls.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

PaintOption DecalSize(World& world, float size) {
    PaintOption o{OptionKind::DecalSize, Finite(size, 0.f), Color::White(), {}};
    SettingsOf(world).decalSize = o.number;
    return o;
}

PaintOption NormalizedAlpha(World& world, float alpha) {
    // Finite runs before the clamp, so an infinite alpha becomes 0, not 1, while 1.5 becomes 1.
    PaintOption o{OptionKind::NormalizedAlpha, Clamp01(Finite(alpha, 0.f)), Color::White(), {}};
    SettingsOf(world).normalizedAlpha = o.number;
    return o;
}

PaintOption DecalColor(World& world, Color color) {
    // A dark, saturated pick of the colour square can come out below 0: blend with what a
    // texture can hold.
    Color c(Clamp01(Finite(color.r, 0.f)), Clamp01(Finite(color.g, 0.f)), Clamp01(Finite(color.b, 0.f)),
            Clamp01(Finite(color.a, 0.f)));
    PaintOption o{OptionKind::DecalColor, 0.f, c, {}};
    SettingsOf(world).decalColor = c;
    return o;
}

PaintOption AngleInDegrees(World& world, float degrees) {
    PaintOption o{OptionKind::AngleInDegrees, Finite(degrees, 0.f), Color::White(), {}};
    SettingsOf(world).angle = o.number;
    return o;
}

PaintOption ShaderPropertyName(World& world, const std::string& property) {
    PaintOption o{OptionKind::ShaderPropertyName, 0.f, Color::White(), property};
    SettingsOf(world).shaderProperty = property;
    return o;
}

ResolvedOptions Resolve(World& world, const OptionList& options) {
    const PaintSettings& shared = SettingsOf(world);
    // Size and alpha keep this struct's default of 1; taking them from the shared settings would
    // make them sticky too.
    ResolvedOptions r;
    r.color = shared.decalColor;
    r.angle = shared.angle;
    r.property = shared.shaderProperty;
    // Tokens apply in list order, so the later of two of one kind wins: angles 30 and then 45 give
    // 45.
    for (const PaintOption& o : options) {
        switch (o.kind) {
            case OptionKind::DecalSize:
                r.size = o.number;
                break;
            case OptionKind::NormalizedAlpha:
                r.alpha = o.number;
                break;
            case OptionKind::DecalColor:
                r.color = o.color;
                break;
            case OptionKind::AngleInDegrees:
                r.angle = o.number;
                break;
            case OptionKind::ShaderPropertyName:
                r.property = o.property;
                break;
        }
    }
    return r;
}

}  // namespace rq::texpaint
