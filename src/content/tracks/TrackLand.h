#pragma once

#include "platform/video/Material.h"

#include <memory>
#include <string_view>

namespace ss {

class SceneKit;
class Track;

// The land as drawn, in squares of TrackScenery::kSurfaceCell metres (the physics keeps it
// whole). A square no road, run-off or barrier crosses has two levels of detail: the full grid
// while the camera is nearer its centre than kCoarseFrom, and from there on a coarse one
// (TrackGround::coarseMesh, cells of kCoarseStride grid steps) that meets its neighbours on the
// same border vertices. Far land then costs a tenth of its triangles, and its cells are no
// longer the few-pixel slivers that a software rasteriser shades a whole 4 x 4 block for. A
// square under the road keeps its full grid: a coarse one could rise through the road there.
class TrackLand {
public:
    static constexpr float kCoarseFrom = 400.0f;  // metres from a square's centre
    static constexpr int kCoarseStride = 5;       // grid steps a coarse cell

    // Each square an object named `name` at its centre, drawn after the rest (`drawOrder`).
    static void build(SceneKit& kit, const Track& track, std::string_view name,
                      const std::shared_ptr<Material>& material, int drawOrder);
};

}  // namespace ss
