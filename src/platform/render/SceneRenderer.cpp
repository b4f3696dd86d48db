/*
 * Builds one reused frame per draw() and passes it to the device. Live parts fill the collector
 * between its begin() and finish(), then the overlay producers append to the same frame, so their
 * quads are in place before the device renders it.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderComponent.h"

#include <algorithm>

namespace ss {

namespace {

// What is destroyed this frame still runs until the frame ends, but is no longer drawn.
bool beingDestroyed(const Component& part) {
    if (part.destroyPending()) return true;
    // A pending ancestor counts too: a part two levels below an object being destroyed is dropped
    // although its own object is not marked.
    for (const Transform* node = &part.transform(); node; node = node->parent()) {
        if (node->gameObject().destroyPending()) return true;
    }
    return false;
}

}  // namespace

SceneRenderer::SceneRenderer(RenderDevice& device) : device_(device) {}

void SceneRenderer::draw(Engine& engine) {
    if (device_.showsFrames()) {
        collect();
    } else {
        collector_.begin();
    }
    RenderFrame& frame = collector_.frame();
    const glm::ivec2 screenSize = device_.drawableSize();
    for (OverlayProducer* producer : overlayProducers_) producer->appendOverlay(engine, screenSize, frame.overlay);
    device_.render(frame);
}

void SceneRenderer::collect() {
    collector_.begin();
    parts_.forEach([this](RenderComponent& part) {
        if (!beingDestroyed(part)) part.collect(collector_);
    });
    collector_.finish();
}

void SceneRenderer::addOverlayProducer(OverlayProducer& producer) {
    // A second entry would have the same producer append its quads twice a frame.
    if (std::find(overlayProducers_.begin(), overlayProducers_.end(), &producer) == overlayProducers_.end()) {
        overlayProducers_.push_back(&producer);
    }
}

// Erases by address, so a producer that was not added leaves the list as it is.
void SceneRenderer::removeOverlayProducer(OverlayProducer& producer) { std::erase(overlayProducers_, &producer); }

ScreenshotResult SceneRenderer::screenshot(const std::filesystem::path& file) { return device_.screenshot(file); }

}  // namespace ss
