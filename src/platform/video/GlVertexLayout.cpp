/*
 * Turns a list of attribute descriptions into vertex array state, with the vertex array and array
 * buffer already bound by the caller.
 */
#include "platform/video/GlVertexLayout.h"

#include "platform/video/MeshVertex.h"

namespace ss {

void GlVertexLayout::apply(std::size_t stride, std::initializer_list<GlVertexAttribute> attributes) {
    for (const GlVertexAttribute& attribute : attributes) {
        glEnableVertexAttribArray(attribute.location);
        // With an array buffer bound, the pointer argument is a byte offset into it, hence the
        // cast.
        glVertexAttribPointer(attribute.location, attribute.components, attribute.type,
                              attribute.normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(attribute.offset));
    }
}

// The locations must match the mesh vertex shader. Colour bytes are normalised, so 255 arrives as
// 1.0.
void GlVertexLayout::applyMeshVertex() {
    apply(sizeof(MeshVertex), {{0, 3, GL_FLOAT, false, offsetof(MeshVertex, position)},
                               {1, 3, GL_FLOAT, false, offsetof(MeshVertex, normal)},
                               {2, 2, GL_FLOAT, false, offsetof(MeshVertex, uv)},
                               {3, 4, GL_UNSIGNED_BYTE, true, offsetof(MeshVertex, colour)}});
}

}  // namespace ss
