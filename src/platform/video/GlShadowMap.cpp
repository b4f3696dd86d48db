/*
 * Owns a square depth texture and the framebuffer that draws into it. The map is built on the
 * first bindForDrawing and again when the size changes, and bindForSampling then offers the
 * texture to a shader.
 */
#include "platform/video/GlShadowMap.h"

#include <stdexcept>

namespace ss {

GlShadowMap::~GlShadowMap() { release(); }

// Also runs before anything was built, since GL ignores the name 0 when deleting. The context must
// be current, the destructor included.
void GlShadowMap::release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depth_);
    framebuffer_ = depth_ = 0;
    size_ = 0;
}

void GlShadowMap::bindForDrawing(int size) {
    if (size != size_) {
        release();
        size_ = size;
        glGenTextures(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, depth_);
        // Float depth is compared as it is stored; a software rasteriser unpacks 24-bit depth on
        // every tap, which costs more than the tap itself.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // sampler2DShadow needs compare mode. With linear filtering a tap blends several
        // comparison results, giving a share of light between 0 and 1.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        const GLenum none = GL_NONE;
        // There is no colour attachment, so drawing and reading colour are turned off; desktop GL
        // 3.3 would otherwise report the framebuffer incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            throw std::runtime_error("The shadow-map framebuffer is incomplete");
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void GlShadowMap::bindForSampling(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, depth_);
}

}  // namespace ss
