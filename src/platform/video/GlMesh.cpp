/*
 * Keeps a mesh in GL buffers: construction records the vertex layout and index buffer in a vertex
 * array, and upload interleaves the mesh data and fills both buffers.
 */
#include "platform/video/GlMesh.h"

#include "platform/video/GlVertexLayout.h"
#include "platform/video/ResourceTracker.h"

namespace ss {

GlMesh::GlMesh(std::shared_ptr<ResourceTracker> tracker, MeshUsage usage, const MeshData& data,
               std::vector<MeshVertex>& scratch)
    : Mesh(std::move(tracker), usage, data.vertexCount(), data.indices.size(), data.bounds()) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array must be bound first, as it records the index buffer binding and, with the
    // attribute layout, the vertex buffer bound at that time.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    GlVertexLayout::applyMeshVertex();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    upload(data, scratch);
}

GlMesh::~GlMesh() {
    // Copies the names because the release may run after this object is gone.
    const GLuint vertexArray = vertexArray_, vertexBuffer = vertexBuffer_, indexBuffer = indexBuffer_;
    tracker().deferRelease([vertexArray, vertexBuffer, indexBuffer] {
        glDeleteVertexArrays(1, &vertexArray);
        const GLuint buffers[] = {vertexBuffer, indexBuffer};
        glDeleteBuffers(2, buffers);
    });
}

// `scratch` is the caller's and keeps its capacity between uploads. Positions and normals are
// needed for each vertex; missing texture coordinates become zero and missing colours white.
void GlMesh::upload(const MeshData& data, std::vector<MeshVertex>& scratch) {
    scratch.clear();
    for (std::size_t i = 0; i < data.vertexCount(); ++i) {
        scratch.push_back({data.positions[i], data.normals[i], data.uvs.empty() ? glm::vec2(0.0f) : data.uvs[i],
                           data.colours.empty() ? glm::u8vec4(255) : packColour(data.colours[i])});
    }
    const GLenum hint = usage() == MeshUsage::Dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Brings back the index buffer binding that the second glBufferData writes to.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch.size() * sizeof(MeshVertex)), scratch.data(), hint);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), hint);
    // Unbound so that a later index buffer bind does not alter this mesh.
    glBindVertexArray(0);
}

}  // namespace ss
