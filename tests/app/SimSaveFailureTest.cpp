// `slipstream sim` on a profile that keeps nothing: the run says so and fails, instead of
// reporting a race whose prize was never stored.
#include "app/Application.h"
#include "app/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace ss {
namespace {

// The result comes back from the child process as a plain number: ExitedZero is 1 and NoReason 2.
// A command line that does not parse returns 90, which matches none of these and so fails the
// test.
enum ChildResult { Passed = 0, ExitedZero, NoReason, CannotDropPrivileges = 77 };

// Meant for a child process, because the permissions it drops stay dropped for the rest of that
// process.
int simOnReadOnlyProfile(const std::filesystem::path& profile) {
    if (!test::dropPermissionOverrides()) return CannotDropPrivileges;
    // A named string, because argv keeps only the pointer and needs it until parsing is done.
    const std::string dir = profile.string();
    std::vector<const char*> argv{"slipstream", "sim", "--race",        "0",        "--laps", "1",
                                  "--racers",   "2",   "--profile-dir", dir.c_str()};
    ParsedCommandLine parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!parsed.options) return 90;
    Log log;
    log.setLevel(Log::Level::Silent);
    std::ostringstream out;
    std::ostringstream err;
    const int code = Application(std::move(*parsed.options), log, out, err).run();
    if (code == 0) return ExitedZero;
    if (err.str().find("Progress could not be saved: the profile is read-only") == std::string::npos) {
        // Prints what the run did say, so that a failure can be understood from the test's output.
        std::fprintf(stderr, "%s", err.str().c_str());
        return NoReason;
    }
    return Passed;
}

TEST(SimSaveFailureTest, APrizeThatCouldNotBeStoredFailsTheRunAndSaysWhy) {
    test::TemporaryDirectory profile;
    {
        Log quiet;
        quiet.setLevel(Log::Level::Silent);
        // Creates the profile while its folder can still be written. The store is a temporary,
        // closed before the permissions change below.
        ASSERT_TRUE(SqlitePrefsStore::open(profile.path(), quiet)->setInt("Currency", 1200));
    }
    // The folder can still be entered and listed, but nothing can be created in it.
    std::filesystem::permissions(profile.path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const int result = test::runInChild([&] { return simOnReadOnlyProfile(profile.path()); });
    // Restored before the skip and the check, so the temporary folder can be removed whatever the
    // result.
    std::filesystem::permissions(profile.path(), std::filesystem::perms::owner_all);
    if (result == CannotDropPrivileges) GTEST_SKIP() << "running as root and cannot drop CAP_DAC_OVERRIDE";
    EXPECT_EQ(result, Passed);
}

}  // namespace
}  // namespace ss
