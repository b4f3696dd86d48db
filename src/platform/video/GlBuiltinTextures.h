#pragma once

#include "platform/video/Texture.h"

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

    // Binds `texture`, or the fallback when there is none.
    void bindOrWhite(const Texture* texture, int unit) const;
    void bindOrSoftSpot(const Texture* texture, int unit) const;
    // The GL name `bindOrWhite` would bind.
    GLuint nameOrWhite(const Texture* texture) const { return nameOr(texture, white_); }

private:
    static GLuint nameOr(const Texture* texture, GLuint fallback);

    GLuint white_ = 0;
    GLuint softSpot_ = 0;
};

}  // namespace ss
