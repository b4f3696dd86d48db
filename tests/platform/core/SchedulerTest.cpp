/*
 * Tests named delayed calls and coroutine routines, both of which advance in game time as frames
 * run. Timer registers its operations in awake, tests start them by name or as routines, and its
 * public fields record what ran. Frames last 1/60 s, so checks sit a frame or more to either side
 * of a deadline where rounding could tip the result.
 */
#include "EngineFixture.h"

namespace ss::testing {
namespace {

class Timer : public Behaviour<Timer> {
public:
    std::vector<double> fired;
    int ticks = 0;
    std::vector<std::string> steps;
    bool flag = false;

    // Goes through four kinds of wait in a row: a delay, a single frame, a condition and another
    // routine. A step is noted after each, so the list shows where the routine is suspended.
    Routine sequence() {
        steps.push_back("begin");
        co_await WaitForSeconds{1.0f};
        steps.push_back("after 1s");
        co_await NextFrame{};
        steps.push_back("next frame");
        // The condition reads the flag each time it is evaluated, so a test can release the
        // routine by setting it later.
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back("flag");
        // Waiting on a routine suspends this one until the inner one has finished, so "blinked"
        // comes before "end".
        co_await blink();
        steps.push_back("end");
    }
    Routine blink() {
        co_await WaitForSeconds{0.5f};
        steps.push_back("blinked");
    }

protected:
    void awake() override {
        registerOperation("Fire", [this] { fired.push_back(engine().time().time()); });
        registerOperation("Tick", [this] { ++ticks; });
    }
};

class SchedulerTest : public EngineFixture {
protected:
    // Created on first use and then reused, so repeated calls in a test reach the same component.
    Timer& timer() { return timer_ ? *timer_ : *(timer_ = &scene().createObject("timer").addComponent<Timer>()); }
    Timer* timer_ = nullptr;
};

TEST_F(SchedulerTest, InvokeFiresOnceAfterTheDelayInGameTime) {
    timer().invoke("Fire", 0.3f);
    EXPECT_TRUE(timer().isInvoking("Fire"));
    frames(17);  // 0.283 s
    EXPECT_TRUE(timer().fired.empty());
    // 19 frames are 0.317 s, safely past the delay.
    frames(2);
    ASSERT_EQ(timer().fired.size(), 1u);
    EXPECT_GE(timer().fired[0], 0.3);
    frames(60);
    EXPECT_EQ(timer().fired.size(), 1u);
    EXPECT_FALSE(timer().isInvoking("Fire"));
}

TEST_F(SchedulerTest, RepeatingInvokeCanBeCancelled) {
    timer().invokeRepeating("Tick", 0.0f, 0.1f);
    frames(60);  // one second: ticks at 0, 0.1 … 1.0
    // The tick due at 1.0 s may fall just inside or just outside the last frame, so both 10 and 11
    // are accepted.
    EXPECT_GE(timer().ticks, 10);
    EXPECT_LE(timer().ticks, 11);
    timer().cancelInvoke("Tick");
    const int before = timer().ticks;
    frames(60);
    EXPECT_EQ(timer().ticks, before);
}

TEST_F(SchedulerTest, TimeScaleZeroHaltsDelays) {
    timer().invoke("Fire", 0.1f);
    engine.time().setTimeScale(0.0f);
    // Two seconds of frames pass, yet the 0.1 s delay must not shrink. The call stays pending and
    // fires once time runs again.
    frames(120);
    EXPECT_TRUE(timer().fired.empty());
    engine.time().setTimeScale(1.0f);
    frames(10);
    EXPECT_EQ(timer().fired.size(), 1u);
}

TEST_F(SchedulerTest, RoutineWaitsInGameTimeFramesAndConditions) {
    timer().startRoutine(timer().sequence());
    EXPECT_EQ(timer().steps, std::vector<std::string>{"begin"});  // runs to its first wait at once
    frames(59);
    EXPECT_EQ(timer().steps.size(), 1u);
    frames(1);
    frames(1);  // 61 frames: past one second, then the following frame
    EXPECT_EQ(timer().steps, (std::vector<std::string>{"begin", "after 1s", "next frame"}));
    frames(30);
    EXPECT_EQ(timer().steps.back(), "next frame");
    timer().flag = true;
    frames(1);
    EXPECT_EQ(timer().steps.back(), "flag");
    // 31 frames are 0.517 s, just past the 0.5 s wait in the inner routine.
    frames(31);
    EXPECT_EQ(timer().steps, (std::vector<std::string>{"begin", "after 1s", "next frame", "flag", "blinked", "end"}));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(SchedulerTest, RoutineStopsWhenItsObjectIsSwitchedOffOrDestroyed) {
    timer().startRoutine(timer().sequence());
    timer().gameObject().setActive(false);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    timer().gameObject().setActive(true);
    // Switching the object on again must not revive the routine: two seconds would have carried it
    // past its first wait.
    frames(120);
    EXPECT_EQ(timer().steps.size(), 1u);

    const auto id = timer().startRoutine(timer().sequence());
    EXPECT_TRUE(engine.scheduler().isRunning(id));
    scene().destroy(timer().gameObject());
    frames(1);
    EXPECT_FALSE(engine.scheduler().isRunning(id));
}

TEST_F(SchedulerTest, RoutineMayStopItself) {
    struct Quitter : Behaviour<Quitter> {
        int resumed = 0;
        Routine run() {
            for (;;) {
                ++resumed;
                // The routine is still executing here and runs on to the co_await below, so its
                // coroutine frame must stay alive until then. It is not resumed afterwards, which
                // leaves the count at 3.
                if (resumed == 3) stopAllRoutines();
                co_await NextFrame{};
            }
        }
    };
    auto& quitter = scene().createObject("q").addComponent<Quitter>();
    quitter.startRoutine(quitter.run());
    frames(10);
    EXPECT_EQ(quitter.resumed, 3);
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(SchedulerTest, UnknownOperationIsLoggedNotFatal) {
    std::vector<std::string> lines;
    log.setLevel(Log::Level::Error);
    log.setSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    timer().invoke("NoSuchThing", 0.0f);
    frames(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("NoSuchThing"), std::string::npos);
}

}  // namespace
}  // namespace ss::testing
