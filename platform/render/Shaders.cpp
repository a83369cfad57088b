/*
 * Holds the GLSL stages of the renderer as string constants, with variants picked by `#ifdef`
 * switches that have to be defined ahead of the body. Vertex and fragment stages meet through
 * varyings of the same name, so a pair must be compiled with the same switches: a fragment stage
 * with `SHADOWS` reads `vShadowPos`, which the vertex stage writes only under that switch.
 * Attribute slots are fixed across the stages, with 4..7 for the instance matrix and 8 for colour,
 * so vertex layouts must keep to them. The bloom stages take their `vUv` from the full-screen
 * triangle.
 */
#include "platform/render/Shaders.h"

namespace rq::gfx::shaders {

// Instanced: the world matrix comes per instance in slots 4..7. Normals use the matrix scaled
// by 1/scale^2 per axis, which equals the inverse transpose for any rotation and scale.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aTangent;
layout(location = 4) in vec4 aWorld0;
layout(location = 5) in vec4 aWorld1;
layout(location = 6) in vec4 aWorld2;
layout(location = 7) in vec4 aWorld3;
uniform mat4 uViewProj;
uniform vec4 uMainTexST;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
#ifdef NORMAL_MAP
out vec4 vTangent;
#endif
#ifdef SHADOWS
// Where the point lies in the sun's view: linear in the world position, so it interpolates
// exactly and costs the pixels a varying instead of a matrix product each.
uniform mat4 uShadowMatrix;
out vec4 vShadowPos;
#endif
void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    vec4 wp = world * vec4(aPosition, 1.0);
    vec3 invScale2 = 1.0 / vec3(dot(aWorld0.xyz, aWorld0.xyz), dot(aWorld1.xyz, aWorld1.xyz), dot(aWorld2.xyz, aWorld2.xyz));
    vNormal = mat3(world) * (aNormal * invScale2);
#ifdef NORMAL_MAP
    vTangent = vec4(mat3(world) * aTangent.xyz, aTangent.w);
#endif
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    vWorldPos = wp.xyz;
#ifdef SHADOWS
    vShadowPos = uShadowMatrix * wp;
#endif
    gl_Position = uViewProj * wp;
}
)";

// `SPLAT` wins over `MAIN_TEX`, and its four weights are used as they come, so they must sum to 1
// to keep the brightness. Normals turn round on back faces, which lights both sides. Points
// outside the shadow map count as lit, and the map is read only where the surface faces the sun.
// Glossiness 0.5 gives a highlight power of 2^6 = 64. With linear fog from 10 to 50, a distance of
// 30 keeps half the colour. Additive surfaces fade to black instead of the fog colour, since what
// lies behind them already carries its own fog.
const char* const kSurfaceFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
#ifdef NORMAL_MAP
in vec4 vTangent;
uniform sampler2D uNormalMap;
uniform float uNormalScale;
#endif
#ifdef SHADOWS
in vec4 vShadowPos;
uniform highp sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
#endif
uniform sampler2D uMainTex;
#ifdef SPLAT
uniform sampler2D uControl;
uniform sampler2D uSplat0;
uniform sampler2D uSplat1;
uniform sampler2D uSplat2;
uniform sampler2D uSplat3;
uniform float uSplatTiling;
#endif
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uMetallic;
uniform float uGlossiness;
uniform float uCutoff;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec4 uFogParams;
layout(location = 0) out vec4 fragColor;

#ifdef SHADOWS
float ShadowFactor() {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
#ifdef SOFT_SHADOWS
    float s = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, p.z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, p.z));
    s *= 0.25;
#else
    float s = texture(uShadowMap, p);  // one filtered tap: the sampler compares 2x2 texels
#endif
    return mix(1.0, s, uShadowStrength);
}
#endif

void main() {
#if defined(SPLAT)
    vec4 w = texture(uControl, vUv);
    vec2 tuv = vWorldPos.xz * uSplatTiling;
    vec3 ground = texture(uSplat0, tuv).rgb * w.r + texture(uSplat1, tuv).rgb * w.g +
                  texture(uSplat2, tuv).rgb * w.b + texture(uSplat3, tuv).rgb * w.a;
    vec4 albedo = vec4(ground, 1.0) * uColor;
#elif defined(MAIN_TEX)
    vec4 albedo = texture(uMainTex, vUv) * uColor;
#else
    vec4 albedo = uColor;
#endif
#ifdef CUTOUT
    if (albedo.a < uCutoff) discard;
#endif
    vec3 color;
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#ifdef NORMAL_MAP
    vec3 t = normalize(vTangent.xyz - n * dot(n, vTangent.xyz));
    vec3 b = cross(n, t) * vTangent.w;
    vec3 tn = texture(uNormalMap, vUv).xyz * 2.0 - 1.0;
    tn.xy *= uNormalScale;
    n = normalize(t * tn.x + b * tn.y + n * tn.z);
#endif
    vec3 l = -uLightDir;
    float ndl = max(dot(n, l), 0.0);
    float shadow = 1.0;
#ifdef SHADOWS
    if (ndl > 0.0) shadow = ShadowFactor();
#endif
#ifdef NO_HIGHLIGHT
    float highlight = 0.0;
#else
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 h = normalize(l + v);
    float power = exp2(10.0 * uGlossiness + 1.0);
    float highlight = pow(max(dot(n, h), 0.0), power) * (power + 8.0) * 0.0398 * ndl;
#endif
    vec3 specColor = mix(vec3(0.04), albedo.rgb, uMetallic) * uGlossiness;
    vec3 diffuse = albedo.rgb * (1.0 - uMetallic);
    color = uAmbient * (diffuse + specColor) + (diffuse * ndl + specColor * highlight) * uLightColor * shadow;
#else
    color = albedo.rgb;
#endif
    color += uEmission;
#ifdef FOG
    // The fog's kind is part of the variant: a software rasteriser would run every branch.
    float d = length(uCameraPos - vWorldPos);
#if defined(FOG_LINEAR)
    float f = (uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 0.0001);
#elif defined(FOG_EXP)
    float f = exp(-uFogParams.y * d);
#else
    float f = exp(-(uFogParams.y * d) * (uFogParams.y * d));
#endif
    f = clamp(f, 0.0, 1.0);
#ifdef ADDITIVE
    color *= f;
#else
    color = mix(uFogColor.rgb, color, f);
#endif
#endif
    fragColor = vec4(color, albedo.a);
}
)";

// Builds the position with the same products as `kSurfaceVertex` and reads the same instance
// slots, so one instance buffer can serve both. The texture coordinates get the same scale and
// offset too, otherwise cut-out holes would shift against the visible surface: with a `uMainTexST`
// of (2, 2, 0.5, 0), a u of 0.25 becomes 1.0 in both.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 aWorld0;
layout(location = 5) in vec4 aWorld1;
layout(location = 6) in vec4 aWorld2;
layout(location = 7) in vec4 aWorld3;
uniform mat4 uViewProj;
uniform vec4 uMainTexST;
out vec2 vUv;
void main() {
    vUv = aUv * uMainTexST.xy + uMainTexST.zw;
    gl_Position = uViewProj * (mat4(aWorld0, aWorld1, aWorld2, aWorld3) * vec4(aPosition, 1.0));
}
)";

// The cut-out test uses texture alpha times colour alpha, as the `MAIN_TEX` variant of
// `kSurfaceFragment` does, so both drop the same pixels. A texture alpha of 0.6 with a colour
// alpha of 0.5 gives 0.3 and fails a cutoff of 0.5, while a value equal to the cutoff stays. Solid
// geometry leaves `CUTOUT` undefined and so needs no texture fetch or discard. The white output is
// a constant; the depth comes from the rasterised position.
const char* const kDepthFragment = R"(
in vec2 vUv;
#ifdef CUTOUT
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uCutoff;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef CUTOUT
    if (texture(uMainTex, vUv).a * uColor.a < uCutoff) discard;
#endif
    fragColor = vec4(1.0);
}
)";

// One triangle that covers the screen; no vertex buffer needed.
const char* const kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The view ray to the far plane changes linearly across the screen for either projection, so
// it is worked out at the three corners and only normalised per pixel.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec3 vDir;
void main() {
    vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 a = uInvViewProj * vec4(ndc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vDir = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The gradient is split at the horizon so that `pow` never gets a negative base. An exponent below
// 1 leaves the horizon colour sooner: a height of 0.25 with exponent 0.5 is already halfway to the
// top colour. `uSunDir` is the way the light travels, hence the minus sign, and it must have unit
// length. Power 900 makes the small disc and power 12 the wide glow. Clouds are mixed in after the
// sun so that they can cover it. Their coordinates divide by `dir.y` and would run off towards
// infinity at the horizon, hence the 0.01 limit and the fade up to 0.25.
const char* const kSkyFragment = R"(
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExponent;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSun;
#ifdef CLOUDS
// Clouds on a flat layer overhead: the view ray's crossing with it, thinning toward the horizon.
uniform sampler2D uClouds;
uniform vec2 uCloudOffset;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, uExponent)) : mix(uHorizon, uGround, pow(-dir.y, uExponent));
    float sun = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * uSun * (pow(sun, 900.0) * 2.0 + pow(sun, 12.0) * 0.15);
#ifdef CLOUDS
    if (dir.y > 0.01) {
        vec4 cloud = texture(uClouds, dir.xz / dir.y * 0.35 + uCloudOffset);
        c = mix(c, cloud.rgb * (0.75 + 0.25 * uSunColor), cloud.a * smoothstep(0.01, 0.25, dir.y));
    }
#endif
    fragColor = vec4(c, 1.0);
}
)";

// `vProj` is passed on undivided, because the division by w has to happen per pixel to interpolate
// correctly, and the fragment stage needs the sign of w to drop points behind the projector.
// `uProjectorRange` holds the near distance and the length from there to the far plane, not the
// far distance itself: with (1, 4), a point 3 units along the axis gets a depth of 0.5.
// `uProjectorDir` must have unit length for that to hold. Normals use the same per-axis scaling as
// `kSurfaceVertex`.
const char* const kProjectorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 4) in vec4 aWorld0;
layout(location = 5) in vec4 aWorld1;
layout(location = 6) in vec4 aWorld2;
layout(location = 7) in vec4 aWorld3;
uniform mat4 uViewProj;
uniform mat4 uProjector;
uniform vec3 uProjectorPos;
uniform vec3 uProjectorDir;
uniform vec2 uProjectorRange;
out vec4 vProj;
out vec3 vNormal;
out float vDepth;
void main() {
    mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
    vec4 wp = world * vec4(aPosition, 1.0);
    vec3 invScale2 = 1.0 / vec3(dot(aWorld0.xyz, aWorld0.xyz), dot(aWorld1.xyz, aWorld1.xyz), dot(aWorld2.xyz, aWorld2.xyz));
    vNormal = mat3(world) * (aNormal * invScale2);
    vProj = uProjector * wp;
    // The falloff runs linearly from the near to the far plane, for either projection.
    vDepth = (dot(wp.xyz - uProjectorPos, uProjectorDir) - uProjectorRange.x) / uProjectorRange.y;
    gl_Position = uViewProj * wp;
}
)";

// Multiply projectors fade towards white (no change), additive ones towards black.
const char* const kProjectorFragment = R"(
in vec4 vProj;
in vec3 vNormal;
in float vDepth;
uniform sampler2D uShadowTex;
uniform sampler2D uFalloffTex;
uniform vec4 uColor;
uniform vec3 uProjectorDir;
uniform float uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
    if (vProj.w <= 0.0) discard;
    vec3 p = vProj.xyz / vProj.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.y < 0.0 || p.x > 1.0 || p.y > 1.0 || vDepth < 0.0 || vDepth > 1.0) discard;
    float facing = dot(normalize(vNormal), -uProjectorDir);
    if (facing <= 0.0) discard;
    vec4 tex = texture(uShadowTex, p.xy) * uColor;
    float falloff = texture(uFalloffTex, vec2(vDepth, 0.5)).a;
    float k = tex.a * falloff * clamp(facing * 4.0, 0.0, 1.0);
    if (uAdditive > 0.5) fragColor = vec4(tex.rgb * k, 1.0);
    else fragColor = vec4(mix(vec3(1.0), tex.rgb, k), 1.0);
}
)";

// Camera-facing quads: the corner is added in eye space, so quads always face the viewer.
const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 4) in vec4 aCenterSize;
layout(location = 8) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 eye = uView * vec4(aCenterSize.xyz, 1.0);
    eye.xy += aCorner * aCenterSize.w;
    vUv = aCorner + 0.5;
    vColor = aColor;
    gl_Position = uProj * eye;
}
)";

// Without a texture the quad shows a soft round dot: alpha is 1 in the middle, 0.5 halfway out and
// 0 where the circle touches the edges. The corners lie at a distance of about 1.41, so the clamp
// is what keeps their alpha from going negative. Only alpha falls off and the colour stays at full
// strength, so the result is not premultiplied.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform float uHasTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 t = uHasTexture > 0.5 ? texture(uTex, vUv) : vec4(1.0, 1.0, 1.0, clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0));
    fragColor = t * vColor;
}
)";

// Halves a picture: four taps, one per source texel of the 2x2 under each output pixel, and
// the threshold is applied per tap so small bright spots still glow.
const char* const kBrightFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform float uThreshold;
uniform vec2 uSourceTexel;
layout(location = 0) out vec4 fragColor;
vec3 Bright(vec2 uv) {
    vec3 c = texture(uSource, uv).rgb;
    float brightness = max(c.r, max(c.g, c.b));
    return c * (max(brightness - uThreshold, 0.0) / max(brightness, 0.0001));
}
void main() {
    vec3 c = Bright(vUv + vec2(-uSourceTexel.x, -uSourceTexel.y));
    c += Bright(vUv + vec2(uSourceTexel.x, -uSourceTexel.y));
    c += Bright(vUv + vec2(-uSourceTexel.x, uSourceTexel.y));
    c += Bright(vUv + vec2(uSourceTexel.x, uSourceTexel.y));
    fragColor = vec4(c * 0.25, 1.0);
}
)";

// A 9-tap Gaussian folded into 5 bilinear taps.
const char* const kBlurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 c = texture(uSource, vUv).rgb * 0.2270270270;
    c += texture(uSource, vUv + uStep * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv - uStep * 1.3846153846).rgb * 0.3162162162;
    c += texture(uSource, vUv + uStep * 3.2307692308).rgb * 0.0702702703;
    c += texture(uSource, vUv - uStep * 3.2307692308).rgb * 0.0702702703;
    fragColor = vec4(c, 1.0);
}
)";

// Relies on additive blending being set by the caller; with it, an intensity of 0 leaves the view
// as it was. Alpha is a constant 1, so a blend that weighs the source by its alpha still adds the
// full glow.
const char* const kCompositeFragment = R"(
in vec2 vUv;
uniform sampler2D uBloom;
uniform float uIntensity;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uBloom, vUv).rgb * uIntensity, 1.0);  // added onto the view
}
)";

// Screen-space quads in pixels from the lower left corner.
const char* const kScreenVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 8) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The marker travels in the vertices rather than in a uniform, so plain and textured quads can
// share one draw call. All corners of a plain quad need a u below -4, since the value is
// interpolated across it. Ordinary coordinates may go negative for tiling, but only down to -4: a
// u of -3.5 still samples the texture.
const char* const kScreenFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() {
    // Plain-colour quads come with coordinates far below zero and fetch nothing.
    fragColor = vUv.x < -4.0 ? vColor : texture(uTex, vUv) * vColor;
}
)";

// Widgets of world-space canvases: quads already in world space, lit like the paint they sit on.
const char* const kWorldQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 8) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorldPos;
out vec3 vNormal;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorldPos = aPosition;
    vNormal = aNormal;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Uses the same u below -4 marker as `kScreenFragment`. The 0.004 limit is about one step of 8-bit
// alpha, so pixels that would hardly show are dropped. `uLit` at 0 makes the light factor 1 and
// leaves the colour alone. The normal is not turned for back faces, so both sides of a quad get
// the same light. The fog kind is a number here, not a variant, and is compared at half steps
// because it arrives as a float. With mode 2, density 0.02 and distance 50, f is exp(-1), so about
// 37% of the quad's own colour remains. Alpha is left out of the fog.
const char* const kWorldQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorldPos;
in vec3 vNormal;
uniform sampler2D uTex;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec4 uFogParams;  // mode (0 off, 1 linear, 2 exponential, 3 squared), density, start, end
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 c = vUv.x < -4.0 ? vColor : texture(uTex, vUv) * vColor;
    if (c.a < 0.004) discard;
    vec3 light = uAmbient + uLightColor * max(dot(normalize(vNormal), -uLightDir), 0.0);
    vec3 rgb = c.rgb * mix(vec3(1.0), light, uLit);
    if (uFogParams.x > 0.5) {
        float d = length(uCameraPos - vWorldPos);
        float f;
        if (uFogParams.x < 1.5) {
            f = (uFogParams.w - d) / max(uFogParams.w - uFogParams.z, 0.0001);
        } else if (uFogParams.x < 2.5) {
            f = exp(-uFogParams.y * d);
        } else {
            f = exp(-(uFogParams.y * d) * (uFogParams.y * d));
        }
        rgb = mix(uFogColor.rgb, rgb, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(rgb, c.a);
}
)";

}  // namespace rq::gfx::shaders
