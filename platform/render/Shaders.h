#pragma once
// GLSL bodies without a version line (see GlShader). They stay inside what OpenGL ES 3.0
// accepts: explicit precision comes from the header, no features past GLSL ES 3.00.

namespace rq::gfx::shaders {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kFullScreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kProjectorVertex;
extern const char* const kProjectorFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;
extern const char* const kWorldQuadVertex;
extern const char* const kWorldQuadFragment;

}  // namespace rq::gfx::shaders
