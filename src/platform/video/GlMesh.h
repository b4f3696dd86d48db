/*
 * Holds one mesh's GL objects, filled from MeshData through a caller's scratch vector; to draw it,
 * bind() first, then pass indicesToDraw() to glDrawElements.
 */
#pragma once

#include "platform/video/Mesh.h"
#include "platform/video/MeshData.h"
#include "platform/video/MeshVertex.h"

#include <epoxy/gl.h>

#include <vector>

namespace ss {

// A mesh's vertex array with interleaved MeshVertex data and 32-bit indices.
class GlMesh final : public Mesh {
public:
    GlMesh(std::shared_ptr<ResourceTracker> tracker, MeshUsage usage, const MeshData& data,
           std::vector<MeshVertex>& scratch);
    ~GlMesh() override;

    // GlRenderDevice lends the same scratch vector to each mesh it makes or refills.
    void upload(const MeshData& data, std::vector<MeshVertex>& scratch);
    void bind() const { glBindVertexArray(vertexArray_); }
    GLsizei indicesToDraw() const { return static_cast<GLsizei>(indexCount()); }

private:
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
};

}  // namespace ss
