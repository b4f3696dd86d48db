#pragma once

#include "platform/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ss::testing {

// An engine with no backends, a quiet log and frames driven by hand.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : engine(log, 1234, {}) { log.setLevel(Log::Level::Silent); }

    void frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine.frame(seconds);
    }
    Scene& scene() { return engine.scene(); }

    std::vector<std::string> journal;  // declared first: recorders write to it while the engine ends
    Log log;
    Engine engine;
};

// Records every lifecycle call it receives into a shared journal as "name:hook".
class Recorder : public Behaviour<Recorder> {
public:
    Recorder() = default;
    Recorder(std::vector<std::string>& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    Ref<GameObject> target;
    Ref<Recorder> partner;

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const char* hook) {
        if (journal_) journal_->push_back(label_ + ":" + hook);
    }
    std::vector<std::string>* journal_ = nullptr;  // owned by the test, outlives the engine
    std::string label_;
};

}  // namespace ss::testing
