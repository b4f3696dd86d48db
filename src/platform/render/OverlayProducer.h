#pragma once

#include "platform/video/OverlayQuad.h"

#include <glm/glm.hpp>

#include <vector>

namespace ss {

class Engine;

// Something that draws over the 3D view (the UI canvases, immediate-mode overlays). The scene
// renderer calls its producers in the order they were added, after it has collected the scene
// and before the frame goes to the device; each appends its quads to `overlay`.
class OverlayProducer {
public:
    virtual ~OverlayProducer() = default;
    // `screenSize`: the drawable pixels the quads' positions refer to.
    virtual void appendOverlay(Engine& engine, const glm::ivec2& screenSize, std::vector<OverlayQuad>& overlay) = 0;
};

}  // namespace ss
