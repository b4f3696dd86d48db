#include "RaceFixture.h"

#include "data/PrefsKeys.h"
#include "support/AllocationCounter.h"

namespace ss::testing {
namespace {

class RaceFrameAllocationTest : public RaceFixture {};

// The race manager's frame step runs every frame of a race: clock, HUD, arrow, wrong-way test,
// ranking and board must not touch the heap, also while the opponents swap places. (Showing or
// hiding a board row when the player moves into or out of the window is a scene change of its
// own, not a per-frame cost.)
TEST_F(RaceFrameAllocationTest, FrameStepOfATwelveCarRaceAllocatesNothing) {
    if (!test::AllocationCounter::available()) GTEST_SKIP() << "heap counting needs the replaced operator new";
    store->setInt(prefs_keys::raceNumber(), 2);
    buildRace();
    releaseCars();
    frames(2);
    std::size_t allocations = 0;
    for (int step = 0; step < 60; ++step) {
        // The player holds 10th while the opponents ahead and behind swap places.
        racer(0).positionScore = 2.5f;
        for (int i = 1; i < manager().racerCount(); ++i) {
            const int rank = (i + step) % 11;
            racer(i).positionScore = rank < 9 ? 10.0f + static_cast<float>(rank) : static_cast<float>(rank - 9);
        }
        if (step < 2) {  // the player moves into 10th: the board changes its rows once
            ComponentHooks::update(manager());
            continue;
        }
        test::AllocationCounter counter;
        ComponentHooks::update(manager());
        allocations += counter.count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(racer(0).position, 10);
    EXPECT_NE(textOf(hud().timerText), "");
}

}  // namespace
}  // namespace ss::testing
