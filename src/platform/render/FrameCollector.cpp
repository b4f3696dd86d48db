/*
 * Builds one RenderFrame in a fixed order: begin() resets it, components add items or offer
 * scene-wide settings, and finish() sorts the cameras. The offered flags live as long as one
 * collection, so begin() must run before each.
 */
#include "platform/render/FrameCollector.h"

#include <utility>

namespace ss {

namespace {

// A scene without a light is lit by the ambient light alone.
SceneEnvironment environmentWithoutSun() {
    SceneEnvironment environment;
    environment.sun.intensity = 0.0f;
    environment.sun.castShadows = false;
    return environment;
}

}  // namespace

void FrameCollector::begin() {
    frame_.clear();
    frame_.environment = environmentWithoutSun();
    frame_.radialBlur = RadialBlur{};
    sunOffered_ = false;
    environmentOffered_ = false;
    blurOffered_ = false;
}

void FrameCollector::offerSun(const SunLight& sun) {
    // First come, first served: later suns are dropped, even if this one has zero intensity.
    if (sunOffered_) return;
    sunOffered_ = true;
    frame_.environment.sun = sun;
}

void FrameCollector::offerEnvironment(const AmbientLight& ambient, const Fog& fog, const Sky& sky) {
    if (environmentOffered_) return;
    environmentOffered_ = true;
    frame_.environment.ambient = ambient;
    frame_.environment.fog = fog;
    frame_.environment.sky = sky;
}

void FrameCollector::offerRadialBlur(const RadialBlur& blur, int cameraDepth) {
    // A tie keeps the earlier offer: depths 1, 0, 0 leave the second blur in the frame.
    if (blurOffered_ && cameraDepth >= blurCameraDepth_) return;
    blurOffered_ = true;
    blurCameraDepth_ = cameraDepth;
    frame_.radialBlur = blur;
}

void FrameCollector::finish() {
    // Insertion sort: stable, allocation-free, and there are only a few cameras.
    std::vector<CameraView>& cameras = frame_.cameras;
    for (std::size_t i = 1; i < cameras.size(); ++i) {
        // The strict comparison stops at equal depths, which keeps their order: depths 2, 0, 0
        // become 0, 0, 2 with the two zeros unswapped.
        for (std::size_t j = i; j > 0 && cameras[j].depth < cameras[j - 1].depth; --j) {
            std::swap(cameras[j], cameras[j - 1]);
        }
    }
}

}  // namespace ss
