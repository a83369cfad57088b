/*
 * Compiles a vertex and a fragment body behind a shared header, links them and sets uniforms by
 * name. Build keeps the current program until a new one has linked, then swaps it in and empties
 * the cached uniform locations. The setters act on whichever program is bound, so Use() must come
 * before Set(). Everything except the header text needs a current GL context.
 */
#include "platform/render/GlShader.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

namespace rq::gfx {

std::string GlslHeader(bool gles) {
    // GLSL ES gives fragment shaders no default precision for float, nor any default for
    // sampler2DShadow, so both must be declared.
    if (gles)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

namespace {

unsigned Compile(GLenum type, const std::string& source, std::string* error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the closing null; at least one byte keeps the buffer valid
        // when there is no log.
        std::string log(length > 0 ? length : 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(bool gles, const std::string& defines, const char* vertexBody, const char* fragmentBody,
                     std::string* error) {
    // The version line must come before everything else, so the defines follow it.
    std::string header = GlslHeader(gles) + defines + "\n";
    unsigned vs = Compile(GL_VERTEX_SHADER, header + vertexBody, error);
    if (!vs) return false;
    unsigned fs = Compile(GL_FRAGMENT_SHADER, header + fragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string log(length > 0 ? length : 1, '\0');
        glGetProgramInfoLog(program, length, nullptr, log.data());
        if (error) *error = "shader link: " + log;
        glDeleteProgram(program);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = program;
    locations_.clear();
    return true;
}

void GlShader::Use() const { glUseProgram(program_); }

int GlShader::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int location = glGetUniformLocation(program_, name);
    // Also caches -1 for names that are not active uniforms; glUniform calls ignore that location.
    locations_.emplace(name, location);
    return location;
}

void GlShader::Set(const char* name, int v) { glUniform1i(Location(name), v); }
void GlShader::Set(const char* name, float v) { glUniform1f(Location(name), v); }
void GlShader::Set(const char* name, Vector2 v) { glUniform2f(Location(name), v.x, v.y); }
void GlShader::Set(const char* name, Vector3 v) { glUniform3f(Location(name), v.x, v.y, v.z); }
void GlShader::Set(const char* name, Vector4 v) { glUniform4f(Location(name), v.x, v.y, v.z, v.w); }
void GlShader::Set(const char* name, const Color& c) { glUniform4f(Location(name), c.r, c.g, c.b, c.a); }
void GlShader::Set(const char* name, const Matrix4& m) {
    // glm stores matrices by column, as GL expects, so no transpose.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace rq::gfx
