#pragma once

#include <epoxy/gl.h>

namespace ss {

// Textures the renderers fall back on: plain white (untextured materials and overlay quads) and
// a soft round spot (particles without a texture of their own).
class GlBuiltinTextures {
public:
    GlBuiltinTextures();
    ~GlBuiltinTextures();
    GlBuiltinTextures(const GlBuiltinTextures&) = delete;
    GlBuiltinTextures& operator=(const GlBuiltinTextures&) = delete;

    void bindWhite(int unit) const { bind(white_, unit); }
    void bindSoftSpot(int unit) const { bind(softSpot_, unit); }

private:
    static void bind(GLuint texture, int unit);

    GLuint white_ = 0;
    GLuint softSpot_ = 0;
};

}  // namespace ss
