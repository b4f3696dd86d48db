#pragma once

#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace ss::test {

// A suite that draws through a real window: one X display for the whole suite (a private Xvfb
// when none is set) and software OpenGL, each test skipped, saying why, when there is no display.
class WindowedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        display() = std::make_unique<XvfbDisplay>();
    }
    static void TearDownTestSuite() { display().reset(); }
    void SetUp() override {
        if (!display()->available()) GTEST_SKIP() << display()->error();
    }

private:
    static std::unique_ptr<XvfbDisplay>& display() {
        static std::unique_ptr<XvfbDisplay> shared;
        return shared;
    }
};

template <typename Param>
class WindowedTestWithParam : public WindowedTest, public ::testing::WithParamInterface<Param> {};

}  // namespace ss::test
