#pragma once
// A linked GLSL program. Sources are written once without a version line; the line is chosen
// at run time so the same bodies serve desktop GL 3.3 core and OpenGL ES 3.0.

#include <string>
#include <unordered_map>

#include "platform/engine/Math.h"

namespace rq::gfx {

// The version and precision lines put in front of every shader body.
std::string GlslHeader(bool gles);

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; `defines` is a block of "#define X" lines put after the version line.
    // On failure returns false with the compiler log in `error`.
    bool Build(bool gles, const std::string& defines, const char* vertexBody, const char* fragmentBody,
               std::string* error);
    bool Valid() const { return program_ != 0; }
    void Use() const;
    unsigned Program() const { return program_; }

    int Location(const char* name);
    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, Vector2 v);
    void Set(const char* name, Vector3 v);
    void Set(const char* name, Vector4 v);
    void Set(const char* name, const Color& c);
    void Set(const char* name, const Matrix4& m);

private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace rq::gfx
