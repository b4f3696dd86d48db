#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <initializer_list>

namespace ss {

struct GlVertexAttribute {
    GLuint location;
    GLint components;
    GLenum type;
    bool normalized;  // integer data read as 0..1
    std::size_t offset;
};

// Describes interleaved vertices to the bound vertex array for the bound array buffer.
class GlVertexLayout {
public:
    static void apply(std::size_t stride, std::initializer_list<GlVertexAttribute> attributes);
    // MeshVertex: position, normal, uv, colour at locations 0 to 3.
    static void applyMeshVertex();
};

}  // namespace ss
