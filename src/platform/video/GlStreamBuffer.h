#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace ss {

// Vertices rewritten every frame (particles, strips, overlay) in one vertex array. Grows as
// needed and never shrinks, so a steady frame reuses its storage. With quad indices it also
// owns an index buffer of 0-1-2, 0-2-3 per four vertices.
class GlStreamBuffer {
public:
    // `describeLayout` runs with the vertex array and buffer bound (see GlVertexLayout).
    GlStreamBuffer(const std::function<void()>& describeLayout, bool quadIndices);
    ~GlStreamBuffer();
    GlStreamBuffer(const GlStreamBuffer&) = delete;
    GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

    // Leaves the vertex array bound.
    void upload(const void* data, std::size_t bytes, std::size_t quads = 0);
    void bind() const { glBindVertexArray(vertexArray_); }

private:
    void growQuadIndices(std::size_t quads);

    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t capacity_ = 0;
    std::size_t quadCapacity_ = 0;
};

}  // namespace ss
