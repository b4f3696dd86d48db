#pragma once

#include "app/Application.h"
#include "app/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace ss::test {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Parses the words after `slipstream` and runs what they ask for, as main() does, in this process.
inline Outcome slipstream(const std::vector<std::string>& words) {
    std::vector<const char*> argv{"slipstream"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    ParsedCommandLine parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!parsed.options) return {parsed.exitCode, {}, parsed.message};
    Log log;
    log.setLevel(Log::Level::Silent);
    std::ostringstream out;
    std::ostringstream err;
    const int code = Application(std::move(*parsed.options), log, out, err).run();
    return {code, out.str(), err.str()};
}

// Points the player's profile and the temporary folder at folders of the test's own, so that no
// run reaches the real profile.
class PrivateHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        keep("XDG_DATA_HOME", (home.path() / "data").string());
        keep("HOME", home.path().string());
        keep("TMPDIR", temporary.path().string());
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    TemporaryDirectory home;
    TemporaryDirectory temporary;
    TemporaryDirectory profile;

private:
    void keep(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace ss::test
