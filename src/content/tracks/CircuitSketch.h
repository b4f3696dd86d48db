#pragma once

#include "content/tracks/CircuitDesign.h"

#include <string>
#include <vector>

namespace ss {

// Draws a circuit the way a track designer talks about one: straights and constant-radius turns
// in driving order, starting on the start/finish line at the origin heading along +z. Exactly two
// closing straights (not parallel) take whatever length makes the loop meet its start; the turns
// must add up to one full revolution. The result is a CircuitDesign with control points close
// enough together that the smooth centre line follows the sketch.
class CircuitSketch {
public:
    CircuitSketch(std::string name, float width);

    CircuitSketch& straight(float length);
    // A straight whose length is solved so the loop closes.
    CircuitSketch& closingStraight();
    // Turns of `degrees` on `radius` metres; `banking` degrees lean the road into the turn.
    CircuitSketch& right(float radius, float degrees, float banking = 0.0f);
    CircuitSketch& left(float radius, float degrees, float banking = 0.0f);
    // Road width for the segments that follow.
    CircuitSketch& width(float metres);
    // The centre line's height at `fraction` of the lap (0..1); heights ease between these marks
    // and round the lap back to the first. Without marks the circuit is flat.
    CircuitSketch& elevation(float fraction, float metres);
    CircuitSketch& terrainRelief(float metres);
    CircuitSketch& sea(const CircuitDesign::Sea& sea);

    // Throws std::invalid_argument naming the circuit when the sketch does not close.
    CircuitDesign design(std::string character) const;

private:
    enum class Kind { Straight, Closing, Turn };
    struct Segment {
        Kind kind = Kind::Straight;
        float length = 0.0f;   // straights
        float radius = 0.0f;   // turns
        float degrees = 0.0f;  // turns; positive to the right
        float banking = 0.0f;  // turns
        float width = 0.0f;
    };
    struct Mark {
        float fraction;
        float metres;
    };

    CircuitSketch& add(Segment segment);
    std::vector<Segment> closed() const;
    float elevationAt(float fraction) const;

    CircuitDesign base_;
    float width_;
    std::vector<Segment> segments_;
    std::vector<Mark> marks_;
};

}  // namespace ss
