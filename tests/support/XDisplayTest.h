#pragma once

#include "support/XvfbDisplay.h"

#include <gtest/gtest.h>

namespace ss::test {

// A suite of tests that draw through a real window: one X display for the whole suite (see
// XvfbDisplay), and each test skipped, saying why, when there is none.
class XDisplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { display_ = new XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        if (!display_->available()) GTEST_SKIP() << display_->error();
    }

private:
    inline static XvfbDisplay* display_ = nullptr;
};

}  // namespace ss::test
