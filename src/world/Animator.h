#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace ss {

// A small keyframe player for props that move on their own (a swinging sign, a bobbing buoy):
// named states, each a track of local poses of its object. One state plays at a time, in game
// time at `speed`; between keys the position and scale are blended linearly and the rotation
// spherically. A looping state starts over after its last key, another one holds it.
//
// The first state plays from start-up; play() switches to another from its start.
class Animator : public Behaviour<Animator> {
public:
    struct Keyframe {
        float time = 0.0f;  // seconds from the start of the state, increasing
        Vec3 localPosition{0.0f};
        Quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 localScale{1.0f};
    };
    struct State {
        std::string name;
        std::vector<Keyframe> keys;
        bool loop = true;
    };

    std::vector<State> states;
    float speed = 1.0f;

    // Plays the named state from its start; false, and the current state plays on, when there
    // is no state of that name.
    bool play(std::string_view stateName);
    // The state playing, or null before start-up and when there are no states.
    const State* currentState() const;
    float stateTime() const { return stateTime_; }

protected:
    void start() override;
    void update() override;

private:
    void applyPose(const State& state) const;
    // The time within the state's keys: wrapped for a loop, held at the ends otherwise.
    float sampleTime(const State& state) const;

    int current_ = -1;
    float stateTime_ = 0.0f;
};

}  // namespace ss
