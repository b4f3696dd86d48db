#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/core/LiveSet.h"
#include "platform/render/FrameCollector.h"
#include "platform/render/OverlayProducer.h"
#include "platform/video/QualitySettings.h"
#include "platform/video/RenderDevice.h"
#include "platform/video/ScreenshotResult.h"

#include <filesystem>
#include <vector>

namespace ss {

class RenderComponent;

// Draws the active scene each frame: collects every live camera, renderer, particle system,
// trail, light, environment and blur (its live set, in creation order, kept by the components as
// they come on and go off) into one reusable RenderFrame, lets the overlay producers add their
// quads, and hands the frame to the render device. A device that shows nothing (headless) gets
// the overlay alone: the scene is not collected for it, while the producers still lay out the UI
// that pointers and scripts reach. Quality levels belong to the device, which applies them
// (shadows, draw distance, anti-aliasing) as it draws.
class SceneRenderer final : public EngineSystem {
public:
    explicit SceneRenderer(RenderDevice& device);

    void draw(Engine& engine) override;

    // Producers are called in the order added; adding one twice has no effect. A producer must
    // be removed before it goes away.
    void addOverlayProducer(OverlayProducer& producer);
    void removeOverlayProducer(OverlayProducer& producer);

    // The render components live now: collected each shown frame (visited() counts them).
    const LiveSet<RenderComponent>& parts() const { return parts_; }

    // The frame last drawn (its pointers are valid only until the scene changes).
    const RenderFrame& frame() const { return collector_.frame(); }
    RenderDevice& device() { return device_; }
    // The graphics quality levels: names, index, set(index, applyExpensiveChanges).
    QualitySettings& quality() { return device_.quality(); }
    const QualitySettings& quality() const { return device_.quality(); }

    // Writes the last drawn frame to a PNG file; fails, saying why, where nothing is drawn
    // (headless runs) or the file cannot be written.
    ScreenshotResult screenshot(const std::filesystem::path& file);

private:
    friend class RenderComponent;

    void collect();

    RenderDevice& device_;
    LiveSet<RenderComponent> parts_;
    FrameCollector collector_;
    std::vector<OverlayProducer*> overlayProducers_;
};

}  // namespace ss
