#pragma once

#include <string>
#include <vector>

namespace ss {

// A closed race circuit as a designer describes it: control points in driving order through
// which the centre line runs as a smooth closed curve (see TrackLayout). Point 0 lies on the
// start/finish line, on a straight, and the last point leads back into it.
struct CircuitDesign {
    struct ControlPoint {
        float x = 0.0f;          // metres, world x (right)
        float z = 0.0f;          // metres, world z (forward)
        float elevation = 0.0f;  // metres, world y of the road's centre line
        float width = 0.0f;      // road width in metres; 0 takes the design's defaultWidth
        // Degrees the road surface is turned about the driving direction; positive lowers the
        // right-hand edge (leans the road into a right-hand bend), negative the left.
        float banking = 0.0f;
    };

    std::string name;       // the circuit's own name, e.g. "Harbour Quay"
    std::string character;  // one line for designers: what the circuit is like
    float defaultWidth = 12.0f;
    // Height in metres of the land around the circuit above (or below) the nearby road.
    float terrainRelief = 4.0f;
    // A sea beside one stretch of the road, from `from` to `to` (shares of the lap; none unless
    // `to` is past `from`): on that side of the stretch the land more than `shore` metres beyond
    // the barrier goes down under `level`, the height of the sea's surface.
    struct Sea {
        float from = 0.0f;
        float to = 0.0f;
        bool left = true;
        float level = 0.0f;
        float shore = 40.0f;
    };
    Sea sea;
    std::vector<ControlPoint> points;

    // Empty when the design can be built, otherwise what is wrong, naming the point.
    std::string validate() const;
    float widthAt(const ControlPoint& point) const { return point.width > 0.0f ? point.width : defaultWidth; }
    bool hasSea() const { return sea.to > sea.from; }
};

}  // namespace ss
