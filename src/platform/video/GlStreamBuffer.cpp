/*
 * Streams vertex data through one vertex array whose layout is described once, at construction.
 * Each upload replaces the whole contents and leaves the array bound, ready for the draw call.
 */
#include "platform/video/GlStreamBuffer.h"

#include <algorithm>

namespace ss {

GlStreamBuffer::GlStreamBuffer(const std::function<void()>& describeLayout, bool quadIndices) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    describeLayout();
    if (quadIndices) {
        glGenBuffers(1, &indexBuffer_);
        // The vertex array records this binding, so binding it later also selects the indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    }
    glBindVertexArray(0);
}

GlStreamBuffer::~GlStreamBuffer() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void GlStreamBuffer::upload(const void* data, std::size_t bytes, std::size_t quads) {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // At least doubling keeps reallocations rare: from 1000 bytes, a request for 1200 gives 2000,
    // and one for 5000 gives 5000.
    if (bytes > capacity_) capacity_ = std::max(bytes, capacity_ * 2);
    // Re-specifying the store first lets the driver hand out fresh memory instead of waiting for
    // the GPU to finish with last frame's vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    // Must run while the vertex array is bound, because the index buffer binding belongs to it.
    if (indexBuffer_ != 0 && quads > quadCapacity_) growQuadIndices(quads);
}

void GlStreamBuffer::growQuadIndices(std::size_t quads) {
    quadCapacity_ = std::max(quads, quadCapacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(quadCapacity_ * 6);
    // The pattern depends only on the quad number, so indices are rewritten only on growth. Quad 2
    // gives 8, 9, 10, 8, 10, 11.
    for (std::uint32_t q = 0; q < quadCapacity_; ++q) {
        const std::uint32_t v = q * 4;
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

}  // namespace ss
