#pragma once

#include <epoxy/gl.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace ss {

// A linked vertex + fragment program. Each stage's source is the given parts joined in order.
class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
    GlProgram(std::string_view name, std::initializer_list<std::string_view> vertexParts,
              std::initializer_list<std::string_view> fragmentParts);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(program_); }
    // Looked up once at set-up; -1 for a uniform the compiler dropped, which GL then ignores.
    GLint location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }
    // Points a sampler uniform at a texture unit.
    void bindSampler(const char* uniform, int unit) const;

private:
    GLuint compile(GLenum stage, std::initializer_list<std::string_view> parts) const;

    std::string name_;
    GLuint program_ = 0;
};

}  // namespace ss
