/*
 * Checks that frame hooks run for components whose class or a base overrides them, and that the
 * rest add no visits per frame. The component classes below vary in where the override sits and
 * whether it is public, and they add to a HookCounts that the test owns. The first test counts
 * hooks through whole engine frames; the second drives a scene's phases by hand and reads
 * phaseVisits.
 */
#include "EngineFixture.h"

namespace ss::testing {
namespace {

// Counts the frame hooks it receives; what overrides them, and how, varies by class below.
struct HookCounts {
    int fixed = 0;
    int update = 0;
    int late = 0;
};

class PublicOverrides : public Behaviour<PublicOverrides> {
public:
    explicit PublicOverrides(HookCounts* counts = nullptr) : counts_(counts) {}
    void update() override { ++counts_->update; }

private:
    HookCounts* counts_;
};

class PrivateOverrides : public Behaviour<PrivateOverrides> {
public:
    explicit PrivateOverrides(HookCounts* counts = nullptr) : counts_(counts) {}

private:
    void fixedUpdate() override { ++counts_->fixed; }
    void lateUpdate() override { ++counts_->late; }
    HookCounts* counts_;
};

class DrivenPart : public Component {
public:
    HookCounts* counts = nullptr;

protected:
    void update() override { ++counts->update; }
};

// Overrides nothing itself: its base does.
class InheritsAnOverride : public Behaviour<InheritsAnOverride, DrivenPart> {};

// Scenery overrides no frame hook.
class Scenery : public Behaviour<Scenery> {};

using PhaseSetsTest = EngineFixture;

TEST_F(PhaseSetsTest, AHookRunsWhereverItsClassOrABaseOverridesIt) {
    HookCounts counts;
    GameObject& object = scene().createObject("Car");
    object.addComponent<PublicOverrides>(&counts);
    object.addComponent<PrivateOverrides>(&counts);
    object.addComponent<InheritsAnOverride>().counts = &counts;
    object.addComponent<Scenery>();
    frames(3);  // 1/60 s a frame: two fixed steps of 0.02 s
    // Two components have an update, PublicOverrides directly and InheritsAnOverride through
    // DrivenPart, over three frames.
    EXPECT_EQ(counts.update, 2 * 3);
    // 3 / 60 s is 0.05 s, which holds two whole steps of 0.02 s and leaves 0.01 s over.
    EXPECT_EQ(counts.fixed, 2);
    EXPECT_EQ(counts.late, 3);
}

TEST_F(PhaseSetsTest, AFrameCallsWhatRunsWhateverTheSceneryAround) {
    std::vector<std::uint64_t> visits;
    for (int scenery : {100, 10000}) {
        Scene quiet(engine, "Track");
        {
            Scene::BuildScope build(quiet);
            for (int i = 0; i < scenery; ++i) {
                GameObject& prop = quiet.createObject("Prop");
                prop.addComponent<Scenery>();
                // Some props are switched off, so the scenery mixes active and inactive objects.
                if (i % 7 == 0) prop.setActive(false);
            }
        }
        HookCounts counts;
        quiet.createObject("Car").addComponent<PublicOverrides>(&counts);
        quiet.runStarts();  // every component's first: the scenery's too
        // Taken after the first runStarts, so that start-up visits stay out of the difference and
        // it covers the ten frames alone.
        const std::uint64_t before = quiet.phaseVisits();
        for (int frame = 0; frame < 10; ++frame) {
            quiet.runStarts();
            quiet.runFixedUpdate();
            quiet.runUpdate();
            quiet.runLateUpdate();
            quiet.runGUI();
        }
        visits.push_back(quiet.phaseVisits() - before);
        EXPECT_EQ(counts.update, 10);
    }
    EXPECT_EQ(visits[0], 10u) << "the car's update, ten frames";
    // A hundred times the scenery must not add a visit.
    EXPECT_EQ(visits[1], visits[0]);
}

}  // namespace
}  // namespace ss::testing
