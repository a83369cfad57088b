#pragma once
// Options of one stamp or restore. Each option call records its value in the world's paint
// settings and returns a token; a call's option list holds the tokens meant for it.
//
// What a call uses when its list leaves an option out: the decal colour, the angle and the shader
// property last set stay in force (so a tool that switches to the normal map must switch back),
// while size and opacity belong to the call that names them and are otherwise 1.

#include <array>
#include <cstddef>
#include <string>

#include "platform/engine/Math.h"

namespace rq {
class World;
}

namespace rq::texpaint {

enum class OptionKind { DecalSize, NormalizedAlpha, DecalColor, AngleInDegrees, ShaderPropertyName };

struct PaintOption {
    OptionKind kind = OptionKind::DecalSize;
    float number = 0.f;
    Color color = Color::White();
    std::string property;  // the short shader names fit the string's own storage: no allocation
};

// A few tokens in place, so a stamp every frame allocates nothing.
class OptionList {
public:
    static constexpr size_t kCapacity = 8;
    OptionList() = default;
    OptionList(std::initializer_list<PaintOption> options);
    // False (and the option dropped) when the list is full.
    bool Add(PaintOption option);
    size_t size() const { return count_; }
    const PaintOption* begin() const { return items_.data(); }
    const PaintOption* end() const { return items_.data() + count_; }

private:
    std::array<PaintOption, kCapacity> items_{};
    size_t count_ = 0;
};

// The library's shared settings, one per world: what the sticky options were last set to.
struct PaintSettings {
    Color decalColor = Color::White();
    float angle = 0.f;
    std::string shaderProperty = "_MainTex";
    float decalSize = 1.f;
    float normalizedAlpha = 1.f;
};
PaintSettings& SettingsOf(World& world);

PaintOption DecalSize(World& world, float size);
PaintOption NormalizedAlpha(World& world, float alpha);
PaintOption DecalColor(World& world, Color color);
PaintOption AngleInDegrees(World& world, float degrees);
PaintOption ShaderPropertyName(World& world, const std::string& property);

// The values one call works with: its list over the shared settings.
struct ResolvedOptions {
    float size = 1.f;
    float alpha = 1.f;
    Color color = Color::White();  // each component limited to 0..1
    float angle = 0.f;
    std::string property = "_MainTex";
};
ResolvedOptions Resolve(World& world, const OptionList& options);

}  // namespace rq::texpaint
