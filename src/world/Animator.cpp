/*
 * Moves an object through keyframed poses: update() advances a clock, sampleTime() turns it into a
 * time within the keys, and applyPose() blends the keys around that time into the local transform.
 * play() picks a state by name, stores its index and resets the clock.
 */
#include "world/Animator.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace ss {

bool Animator::play(std::string_view stateName) {
    const auto found =
        std::find_if(states.begin(), states.end(), [&](const State& state) { return state.name == stateName; });
    if (found == states.end()) return false;
    current_ = static_cast<int>(found - states.begin());
    stateTime_ = 0.0f;
    applyPose(*found);
    return true;
}

const Animator::State* Animator::currentState() const {
    // The states list is public and may have shrunk since play() stored the index, so the upper
    // bound is checked too.
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return nullptr;
    return &states[static_cast<std::size_t>(current_)];
}

void Animator::start() {
    if (!states.empty()) play(states.front().name);
}

void Animator::update() {
    const State* state = currentState();
    if (!state) return;
    stateTime_ += engine().time().deltaTime() * speed;
    applyPose(*state);
}

float Animator::sampleTime(const State& state) const {
    const float first = state.keys.front().time;
    const float last = state.keys.back().time;
    const float length = last - first;
    // A single key has length zero, and fmod by zero would give NaN.
    if (length <= 0.0f) return first;
    // The outer fmod lifts a negative clock, as a negative speed produces, into range: with length
    // 2 and a clock of -0.5, the inner result is -0.5 and the final one 1.5.
    if (state.loop) return first + std::fmod(std::fmod(stateTime_, length) + length, length);
    return std::clamp(first + stateTime_, first, last);
}

void Animator::applyPose(const State& state) const {
    if (state.keys.empty()) return;
    const float at = sampleTime(state);
    const auto next =
        std::find_if(state.keys.begin(), state.keys.end(), [&](const Keyframe& key) { return key.time > at; });
    Transform& pose = transform();
    if (next == state.keys.begin() || next == state.keys.end()) {
        const Keyframe& held = next == state.keys.end() ? state.keys.back() : state.keys.front();
        pose.setLocalPosition(held.localPosition);
        pose.setLocalRotation(held.localRotation);
        pose.setLocalScale(held.localScale);
        return;
    }
    const Keyframe& from = *(next - 1);
    // The search guarantees from.time <= at < next->time, so the divisor is positive: keys at 1
    // and 3 sampled at 1.5 give 0.25.
    const float blend = (at - from.time) / (next->time - from.time);
    pose.setLocalPosition(math::lerp(from.localPosition, next->localPosition, blend));
    pose.setLocalRotation(math::slerp(from.localRotation, next->localRotation, blend));
    pose.setLocalScale(math::lerp(from.localScale, next->localScale, blend));
}

}  // namespace ss
