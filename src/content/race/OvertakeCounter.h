#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace ss {

// Counts the places each racer wins by passing another car on the road: frame by frame it is
// given every car's progress along the race (metres from the start line, laps included) and
// notes, for every pair, which of the two is ahead. The lead changes hands only once the other
// car is kLeadMargin ahead, so two cars side by side do not pass each other on every wobble; a
// change counts for the car now ahead when both were driving steadily (a car put back on the
// route jumps, it does not pass) and passes are being counted. Cars not racing (finished, or not
// on the grid) keep the order last seen.
class OvertakeCounter {
public:
    static constexpr float kLeadMargin = 2.0f;  // metres

    struct Car {
        float progress = 0.0f;  // metres along the race
        bool racing = true;     // false: finished or absent; its pairs stand still
        bool steady = true;     // false: the car jumped lately; a lead it takes or loses is no pass
    };

    explicit OvertakeCounter(std::size_t racers = 0);

    // One frame; `cars` holds one entry per racer, in racer order. `counting` false notes the
    // order without counting passes (the start, where the grid sorts itself out).
    void update(std::span<const Car> cars, bool counting);

    int overtakes(std::size_t racer) const { return racer < counts_.size() ? counts_[racer] : 0; }

private:
    enum class Lead : signed char { Unknown = 0, First = 1, Second = -1 };

    std::size_t racers_ = 0;
    std::vector<Lead> leads_;  // racers × racers, entry [i × racers + j] for i < j
    std::vector<int> counts_;
};

}  // namespace ss
