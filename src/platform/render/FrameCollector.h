#pragma once

#include "platform/video/RenderFrame.h"

namespace ss {

// Gathers what the scene's render components show into one RenderFrame, kept from frame to
// frame so that a steady scene allocates nothing. Scene-wide settings (the sun, the ambient
// light, fog and sky, the radial blur) come from the first component that offers them in
// hierarchy order; without one the frame has no sun, the default environment and no blur.
class FrameCollector {
public:
    // Empties the frame, keeping its memory, for a new collection.
    void begin();
    void addCamera(const CameraView& camera) { frame_.cameras.push_back(camera); }
    void addDraw(const DrawItem& item) { frame_.draws.push_back(item); }
    void addParticles(const ParticleBatch& batch) { frame_.particles.push_back(batch); }
    void addStrip(const StripDraw& strip) { frame_.strips.push_back(strip); }
    void offerSun(const SunLight& sun);
    void offerEnvironment(const AmbientLight& ambient, const Fog& fog, const Sky& sky);
    // The blur of the camera that draws first (lowest depth) wins.
    void offerRadialBlur(const RadialBlur& blur, int cameraDepth);
    // Puts the cameras in drawing order (ascending depth; equal depths keep hierarchy order).
    void finish();

    RenderFrame& frame() { return frame_; }
    const RenderFrame& frame() const { return frame_; }

private:
    RenderFrame frame_;
    bool sunOffered_ = false;
    bool environmentOffered_ = false;
    bool blurOffered_ = false;
    int blurCameraDepth_ = 0;
};

}  // namespace ss
