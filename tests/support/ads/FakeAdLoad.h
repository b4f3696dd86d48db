#pragma once

#include "platform/ads/AdView.h"

#include <string>

namespace ss {

// What a fake advert's load comes to when the test finishes it.
enum class FakeAdOutcome { Loads, Fails, NeverCompletes };

// The load state of one fake advert: requested with the outcome in force at the time, finished
// when the test says so; once its advert is destroyed it takes no more requests.
class FakeAdLoad {
public:
    void request(FakeAdOutcome outcome) {
        if (ended_) return;
        pending_ = true;
        loaded_ = false;
        outcome_ = outcome;
    }
    // Raises the view's loaded or failed event for a load that is waiting, unless it never completes.
    void finish(AdView& view, const std::string& failure);
    // The advert was shown: it reads as not loaded again.
    void used() { loaded_ = false; }
    void end() {
        ended_ = true;
        pending_ = loaded_ = false;
    }
    bool pending() const { return pending_; }
    bool loaded() const { return loaded_; }
    bool ended() const { return ended_; }

private:
    FakeAdOutcome outcome_ = FakeAdOutcome::Loads;
    bool pending_ = false;
    bool loaded_ = false;
    bool ended_ = false;
};

}  // namespace ss
