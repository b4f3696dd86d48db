#include "platform/video/GlPostProcess.h"

#include "platform/video/GlShaderSources.h"

namespace ss {

GlPostProcess::GlPostProcess()
    : blurProgram_("radial blur", {GlShaderSources::header(), GlShaderSources::fullScreenVertex},
                   {GlShaderSources::header(), GlShaderSources::radialBlurFragment}) {
    centre_ = blurProgram_.location("uCentre");
    strength_ = blurProgram_.location("uStrength");
    blurProgram_.bindSampler("uScene", 0);
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyVertexArray_);
}

GlPostProcess::~GlPostProcess() { glDeleteVertexArrays(1, &emptyVertexArray_); }

GLuint GlPostProcess::apply(GlFrameTargets& targets, const RadialBlur& blur, GLuint destination, FrameStats& stats) {
    glDisable(GL_SCISSOR_TEST);
    if (blur.enabled && blur.strength > 0.0f) {
        blurInto(targets, blur, destination, stats);
        return destination;
    }
    if (!targets.multisampled() && !targets.scaled()) {
        glBindFramebuffer(GL_FRAMEBUFFER, targets.sceneFramebuffer());
        return targets.sceneFramebuffer();
    }
    // A multisampled scene is resolved into a target of its own format first: a resolve cannot
    // scale, and on OpenGL ES it cannot change format either, which the window's may not share.
    const glm::ivec2 from = targets.sceneSize();
    const glm::ivec2 to = targets.displaySize();
    const GLuint source = targets.sceneReadFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    glBlitFramebuffer(0, 0, from.x, from.y, 0, 0, to.x, to.y, GL_COLOR_BUFFER_BIT,
                      targets.scaled() ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    return destination;
}

// The blur reads the scene through a filtered texture, so a smaller scene is scaled up in the
// same pass.
void GlPostProcess::blurInto(GlFrameTargets& targets, const RadialBlur& blur, GLuint destination, FrameStats& stats) {
    const GLuint scene = targets.sceneTexture();
    const glm::ivec2 size = targets.displaySize();
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    blurProgram_.use();
    glUniform2f(centre_, blur.centre.x, blur.centre.y);
    glUniform1f(strength_, glm::clamp(blur.strength, 0.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

}  // namespace ss
