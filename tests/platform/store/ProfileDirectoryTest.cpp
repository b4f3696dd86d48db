/*
 * Checks how the place for saved progress is chosen, created and opened. Resolving turns three
 * environment values into a path: an override comes first, then the XDG data directory, then the
 * home directory. Preparing also creates the missing levels, and opening a store there falls back
 * to memory when the file cannot be used. The tests that touch the disk work in temporary
 * directories of their own.
 */
#include "platform/store/ProfileDirectory.h"

#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/ProfileStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace ss {
namespace {

using test::CapturedLog;
using test::TemporaryDirectory;

// The three strings of env are, in order, the override, the XDG data directory and the home
// directory.
struct ResolveCase {
    const char* name;
    ProfileEnvironment env;
    std::filesystem::path expected;
};

class ProfileDirectoryResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ProfileDirectoryResolve, PicksTheFirstUsableSource) {
    EXPECT_EQ(ProfileDirectory::resolve(GetParam().env), GetParam().expected);
}

// The override is used as given, while the other two sources get a subdirectory appended. A
// relative override is resolved against the current directory, but a relative XDG path is skipped
// in favour of home.
INSTANTIATE_TEST_SUITE_P(
    Sources, ProfileDirectoryResolve,
    ::testing::Values(
        ResolveCase{"OverrideWins", {"/games/me", "/xdg", "/home/me"}, "/games/me"},
        ResolveCase{"RelativeOverrideIsMadeAbsolute", {"saves", "", ""}, std::filesystem::current_path() / "saves"},
        ResolveCase{"XdgDataHome", {std::nullopt, "/xdg", "/home/me"}, "/xdg/slipstream"},
        ResolveCase{
            "RelativeXdgDataHomeIsIgnored", {std::nullopt, "xdg", "/home/me"}, "/home/me/.local/share/slipstream"},
        ResolveCase{"Home", {std::nullopt, "", "/home/me/"}, "/home/me/.local/share/slipstream"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileDirectory, RefusesWhenNothingUsableIsGiven) {
    // An override that is set but empty is an error even with good values behind it; only nullopt
    // passes on to the next source. A relative home such as "home" is no use either.
    const ProfileEnvironment unusable[] = {
        {"", "/xdg", "/home/me"}, {std::nullopt, "", ""}, {std::nullopt, "", "home"}};
    for (const ProfileEnvironment& env : unusable) EXPECT_THROW(ProfileDirectory::resolve(env), std::runtime_error);
}

TEST(ProfileDirectory, CreatesMissingLevelsPrivateToThePlayer) {
    TemporaryDirectory tmp;
    const std::filesystem::path profile = ProfileDirectory::prepare({std::nullopt, (tmp.path() / "data").string(), ""});
    EXPECT_EQ(profile, tmp.path() / "data" / "slipstream");
    for (const std::filesystem::path& level : {tmp.path() / "data", profile}) {
        struct stat info {};
        ASSERT_EQ(::stat(level.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        // The mask keeps the group and other bits: mode 0700 gives 0 and passes, while 0755 would
        // leave 0055 and fail.
        EXPECT_EQ(info.st_mode & 0077, 0u) << level;
    }
    EXPECT_NO_THROW(ProfileDirectory::create(profile));  // already there
}

TEST(ProfileDirectory, AFileInTheWayIsAClearError) {
    TemporaryDirectory tmp;
    test::writeFile(tmp.path() / "blocker", "x");
    try {
        ProfileDirectory::create(tmp.path() / "blocker" / "slipstream");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // The message has to name the full path that was asked for, not just the file that blocks
        // it.
        EXPECT_NE(message.find((tmp.path() / "blocker" / "slipstream").string()), std::string::npos) << message;
        EXPECT_NE(message.find("not a directory"), std::string::npos) << message;
    }
}

TEST(ProfileStore, FallsBackToMemoryWithAnErrorWhenTheFileCannotBeOpened) {
    TemporaryDirectory tmp;
    test::writeFile(tmp.path() / "blocker", "x");
    CapturedLog captured;
    // A regular file stands where the profile directory should be, so no store file can be made
    // beneath it.
    const std::unique_ptr<PrefsStore> store = openProfileStore(tmp.path() / "blocker", captured.log);
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(store.get()), nullptr);
    EXPECT_TRUE(store->setInt("Currency", 5));
    EXPECT_EQ(store->getInt("Currency"), 5);
    EXPECT_FALSE(captured.at(Log::Level::Error).empty());
}

TEST(ProfileStore, OpensTheFileStoreOfAUsableProfile) {
    TemporaryDirectory tmp;
    CapturedLog captured;
    // The temporary store is destroyed at the end of this statement, so the next line has to read
    // the value from the file.
    openProfileStore(tmp.path(), captured.log)->setInt("Currency", 5);
    EXPECT_EQ(openProfileStore(tmp.path(), captured.log)->getInt("Currency"), 5);
    EXPECT_TRUE(captured.lines.empty());
}

}  // namespace
}  // namespace ss
