// The command line against files and folders no player should have to think about: each is
// refused with one line and exit code 2 before anything is opened, read or erased.
#include "app/InProcessCommand.h"
#include "data/ContentFixture.h"
#include "platform/core/InputFile.h"
#include "platform/core/Log.h"
#include "platform/store/ProfileStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ss {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Several runs here pass no profile folder or an empty one, so the private home of the base
// fixture is what keeps them off the real profile.
class HostileInputTest : public test::PrivateHomeTest {
protected:
    // A run that opened this FIFO for reading would block, as nothing ever writes to it, so a
    // missing check shows up as a hang. EXPECT is used because ASSERT needs a function that
    // returns void.
    fs::path fifo(const fs::path& path) const {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }

    // One line on stderr, exit code 2, nothing on stdout.
    static void expectRefused(const test::Outcome& outcome, const std::string& line) {
        EXPECT_EQ(outcome.exitCode, 2) << outcome.err;
        // The whole text is compared, so a second line or a missing newline fails as well.
        EXPECT_EQ(outcome.err, line + "\n");
        EXPECT_EQ(outcome.out, "");
    }
};

TEST_F(HostileInputTest, AnEmptyProfileDirLeavesThePlayersProfileAlone) {
    // SetUp points XDG_DATA_HOME at home/data, which makes this the folder an unset profile
    // directory is expected to lead to.
    const fs::path real = home.path() / "data" / "slipstream";
    fs::create_directories(real);
    Log log;
    log.setLevel(Log::Level::Silent);
    // Stored before the run and read back through a second openProfileStore call after it. If the
    // erase reached this folder, the read would give its default of 0 and not 4321.
    ASSERT_TRUE(openProfileStore(real, log)->setInt("Currency", 4321));
    expectRefused(test::slipstream({"--profile-dir", "", "prefs", "erase"}),
                  "slipstream: --profile-dir: the value must not be empty");
    EXPECT_EQ(openProfileStore(real, log)->getInt("Currency", 0), 4321);
}

TEST_F(HostileInputTest, AProfileDirThatIsAFileIsBadInput) {
    const fs::path file = profile.path() / "not-a-folder";
    std::ofstream(file) << "x";
    // The prefs command and a headless run both take the profile folder, so both must give the
    // same refusal.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"prefs", "list"}, std::vector<std::string>{"--headless", "--frames", "1"}}) {
        std::vector<std::string> words{"--profile-dir", file.string()};
        words.insert(words.end(), command.begin(), command.end());
        expectRefused(test::slipstream(words),
                      "slipstream: profile directory '" + file.string() + "' is not a directory");
    }
}

TEST_F(HostileInputTest, AStoreFileThatIsAFifoOrTooLargeIsNotOpened) {
    const fs::path store = fifo(profile.path() / "prefs.sqlite");
    expectRefused(test::slipstream({"--profile-dir", profile.path().string(), "prefs", "list"}),
                  "slipstream: " + store.string() + ": cannot be read: it is a FIFO");
    // The FIFO has to go first: opening it for writing would block until a reader came.
    fs::remove(store);
    // Creates the empty file that resize_file needs. The braces matter, since with parentheses the
    // line would declare a variable named store.
    std::ofstream{store};
    // One byte past the limit is the smallest size that must be refused.
    fs::resize_file(store, InputFile::kMaxBytes + 1);
    expectRefused(test::slipstream({"--profile-dir", profile.path().string(), "--headless", "--frames", "1"}),
                  "slipstream: " + store.string() + ": cannot be read: larger than the 4 MiB a file may have");
}

TEST_F(HostileInputTest, ContentAndScriptsThatAreNoFilesAreRefusedAtOnce) {
    // Reading /dev/zero never reaches an end and opening an idle FIFO never returns, so both must
    // be recognised by their file type.
    const std::string pipe = fifo(profile.path() / "input.fifo").string();
    const std::string dir = profile.path().string();
    expectRefused(test::slipstream({"--profile-dir", dir, "--headless", "--content", "/dev/zero"}),
                  "/dev/zero: cannot be read: it is a device");
    expectRefused(test::slipstream({"--profile-dir", dir, "--headless", "--content", pipe}),
                  pipe + ": cannot be read: it is a FIFO");
    expectRefused(test::slipstream({"--headless", "--script", "/dev/zero"}),
                  "/dev/zero: cannot read the script file: it is a device");
    expectRefused(test::slipstream({"--headless", "--script", pipe}),
                  pipe + ": cannot read the script file: it is a FIFO");
}

TEST_F(HostileInputTest, ADeepDottedKeyStopsTheStartWithItsLine) {
    std::string key = "x";
    // The key ends up with 40,001 parts, the first x and 40,000 times a, against a limit of 32.
    for (int i = 0; i < 40'000; ++i) key += ".a";
    const fs::path content = profile.path() / "deep.toml";
    std::ofstream(content) << test::kValidContent << key << " = 1\n";
    const test::Outcome outcome =
        test::slipstream({"--profile-dir", profile.path().string(), "--headless", "--content", content.string()});
    expectRefused(outcome, content.string() + ":61: a dotted key has more than 32 parts");
    expectRefused(test::slipstream({"content", "check", content.string()}),
                  content.string() + ":61: a dotted key has more than 32 parts");
}

}  // namespace
}  // namespace ss
