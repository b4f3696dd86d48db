/*
 * Checks which addresses ExternalLinks accepts and how it hands them to the opener program. The
 * fixture catches both outcomes: the log sink gathers message lines, and recorder() takes the
 * launcher's place and keeps each argument list. Two tests pass a program path instead, so a
 * process start is really attempted. The last one looks the service up through the engine.
 */
#include "platform/core/Engine.h"
#include "platform/core/ExternalLinks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ss {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ExternalLinksTest : public ::testing::Test {
protected:
    ExternalLinksTest() {
        log.setSink([this](Log::Level, std::string_view line) { lines.emplace_back(line); });
    }

    // Returns true as if the opener had started, so open() succeeds whenever the address itself is
    // accepted.
    ExternalLinks::Launcher recorder() {
        return [this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        };
    }

    Log log;
    std::vector<std::string> lines;
    std::vector<std::vector<std::string>> launched;
};

TEST_F(ExternalLinksTest, OpensWebAddressesAsOneArgumentOfTheOpener) {
    ExternalLinks links(log, recorder());
    // The $(...), & and ; are there to show that the address stays one element of the argument
    // list, byte for byte.
    EXPECT_TRUE(links.open("https://slipstream.example/review?id=1&x=$(reboot);rm"));
    EXPECT_TRUE(links.open("HTTP://slipstream.example"));
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_THAT(launched[0], ElementsAre("xdg-open", "https://slipstream.example/review?id=1&x=$(reboot);rm"));
    EXPECT_THAT(launched[1], ElementsAre("xdg-open", "HTTP://slipstream.example"));
    EXPECT_TRUE(lines.empty());
}

TEST_F(ExternalLinksTest, RefusesEverythingButWebAddresses) {
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "--help",
        "slipstream.example",
        "https://",
        "https:///etc/passwd",
        "https://slipstream.example/a b",
        "https://slipstream.example/\n--version",
        "ftp://slipstream.example",
    };
    ExternalLinks links(log, recorder());
    for (const char* address : refused) {
        // Cleared for each address, so that the size check means exactly one message per refusal.
        lines.clear();
        EXPECT_FALSE(links.open(address)) << address;
        ASSERT_EQ(lines.size(), 1u) << address;
        EXPECT_THAT(lines[0], HasSubstr("only http:// and https:// web addresses are opened"));
    }
    EXPECT_TRUE(launched.empty());
}

TEST_F(ExternalLinksTest, SaysWhenTheOpenerDoesNotStart) {
    ExternalLinks links(log, "/nonexistent/slipstream-opener");
    EXPECT_FALSE(links.open("https://slipstream.example"));
    // Asserted first, because back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_THAT(lines.back(), HasSubstr("could not open \"https://slipstream.example\""));
}

// A real opener: a script that writes how many arguments it got and the first one. No shell
// ever reads the address, so its $(...) and ; stay text.
TEST_F(ExternalLinksTest, StartsTheOpenerWithTheAddressUntouched) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("slipstream-links-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path script = dir / "opener.sh";
    const std::filesystem::path result = dir / "result.txt";
    // The script writes to a .part file and then renames it, so the loop below, which waits for
    // result.txt to exist, cannot lead to reading a half-written one.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << result.string() << ".part\"\nmv \""
                          << result.string() << ".part\" \"" << result.string() << "\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    // ${IFS} gives a shell its separator, while the address itself holds no space and so passes
    // the check on them. If a shell did expand it, touch would create the pwned file looked for at
    // the end.
    const std::string address = "https://slipstream.example/?q=$(touch${IFS}" + (dir / "pwned").string() + ");x";
    {
        ExternalLinks links(log, script.string());
        ASSERT_TRUE(links.open(address));
        // The script may still be running when open() returns, so poll for up to 500 x 10 ms = 5
        // s.
        for (int i = 0; i < 500 && !std::filesystem::exists(result); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::ifstream in(result);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), "1|" + address);
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    std::filesystem::remove_all(dir);
}

TEST_F(ExternalLinksTest, EngineFindsTheProvidedService) {
    Engine engine(log, 1, Engine::Services{});
    EXPECT_EQ(engine.findService<ExternalLinks>(), nullptr);
    auto links = std::make_shared<ExternalLinks>(log, recorder());
    engine.provide<ExternalLinks>(links);
    EXPECT_EQ(engine.findService<ExternalLinks>(), links.get());
}

}  // namespace
}  // namespace ss
