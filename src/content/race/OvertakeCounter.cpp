/*
 * Remembers a leader for each pair of racers and compares it, frame by frame, with the gap in
 * their progress; a change of leader can add one to the new leader's count.
 */
#include "content/race/OvertakeCounter.h"

namespace ss {

OvertakeCounter::OvertakeCounter(std::size_t racers)
    : racers_(racers), leads_(racers * racers, Lead::Unknown), counts_(racers, 0) {}

void OvertakeCounter::update(std::span<const Car> cars, bool counting) {
    const std::size_t n = cars.size() < racers_ ? cars.size() : racers_;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            const Car& first = cars[i];
            const Car& second = cars[j];
            if (!first.racing || !second.racing) continue;
            Lead& lead = leads_[i * racers_ + j];
            const float gap = first.progress - second.progress;
            const bool passes = counting && first.steady && second.steady;
            // The first sight of a pair sets its order without a count; a dead heat goes to the
            // lower index.
            if (lead == Lead::Unknown) {
                lead = gap >= 0.0f ? Lead::First : Lead::Second;
            } else if (lead == Lead::Second && gap > kLeadMargin) {
                // With Second in the lead, a gap of 1.5 changes nothing and 2.5 hands the lead
                // over, whether or not it counts.
                lead = Lead::First;
                if (passes) ++counts_[i];
            } else if (lead == Lead::First && gap < -kLeadMargin) {
                lead = Lead::Second;
                if (passes) ++counts_[j];
            }
        }
    }
}

}  // namespace ss
