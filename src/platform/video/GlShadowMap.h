#pragma once

#include <epoxy/gl.h>

namespace ss {

// The sun's depth map, sampled with hardware depth comparison (sampler2DShadow).
class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // Rebuilds the map when the size changed; leaves its framebuffer bound.
    void bindForDrawing(int size);
    void bindForSampling(int unit) const;
    int size() const { return size_; }

private:
    void release();

    int size_ = 0;
    GLuint framebuffer_ = 0;
    GLuint depth_ = 0;
};

}  // namespace ss
