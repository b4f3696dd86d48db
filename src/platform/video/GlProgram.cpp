/*
 * Builds a GL program from source parts: each stage is compiled, the two are linked, and the
 * shader objects are released. A failure throws with GL's log after the objects made so far are
 * deleted, so a GlProgram that exists is a linked one. The helpers also set uniforms, which GL
 * writes to the program in use.
 */
#include "platform/video/GlProgram.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

namespace ss {

namespace {

// Takes the query functions as arguments because shaders and programs have separate ones with the
// same shape. GL reports length 0 when there is no log, and the buffer still gets one byte.
template <typename GetLength, typename GetLog>
std::string infoLog(GLuint object, GetLength getLength, GetLog getLog) {
    GLint length = 0;
    getLength(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    getLog(object, length, nullptr, log.data());
    return log;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::initializer_list<std::string_view> vertexParts,
                     std::initializer_list<std::string_view> fragmentParts)
    : name_(name) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexParts);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, fragmentParts);
    } catch (...) {
        // The shader is a bare handle that nothing else would free once the exception leaves.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // An attached shader is only marked here and goes when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = infoLog(program_, glGetProgramiv, glGetProgramInfoLog);
        // The destructor does not run when the constructor throws, so the program is deleted here,
        // after its log is read.
        glDeleteProgram(program_);
        throw std::runtime_error(fmt::format("Shader program '{}' does not link: {}", name_, log));
    }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

GLuint GlProgram::compile(GLenum stage, std::initializer_list<std::string_view> parts) const {
    std::vector<const GLchar*> sources;
    std::vector<GLint> lengths;
    for (std::string_view part : parts) {
        sources.push_back(part.data());
        // A string_view need not end in a zero, so GL is given each length. It joins the parts
        // with nothing between them.
        lengths.push_back(static_cast<GLint>(part.size()));
    }
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), lengths.data());
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        const std::string log = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("{} shader of '{}' does not compile: {}",
                                             stage == GL_VERTEX_SHADER ? "Vertex" : "Fragment", name_, log));
    }
    return shader;
}

void GlProgram::bindSampler(const char* uniform, int unit) const {
    // glUniform1i writes to the current program, hence use() first; this program stays current
    // afterwards.
    use();
    glUniform1i(location(uniform), unit);
}

}  // namespace ss
