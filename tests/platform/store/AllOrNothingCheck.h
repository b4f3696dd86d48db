#pragma once

// Crashes a write at every one of its sync points and checks that each crash left all of it or
// none of it. The writer runs in a child process on a copy of a prepared profile: once through,
// to learn its sync points and what it stores, then once for each sync point, killed there by
// SyncFaultVfs. After every run the store must open cleanly and hold exactly what it held before
// the write or exactly what it holds after it.

#include "platform/store/SqlitePrefsStore.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/store/SyncFaultVfs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ss::test {

class AllOrNothingCheck {
public:
    // Each step runs in a child on the profile and returns false when it could not do its part.
    // `prepare` brings the game to the moment before the write (its writes are not crashed);
    // `write` is the write under test.
    using Step = std::function<bool(const std::filesystem::path& profile)>;

    AllOrNothingCheck(std::filesystem::path workDirectory, Step prepare, Step write)
        : work_(std::move(workDirectory)), prepare_(std::move(prepare)), write_(std::move(write)) {}

    // Runs every crash with the test's assertions; returns how many sync points the write has.
    int run() {
        const std::filesystem::path baseline = work_ / "baseline";
        std::filesystem::create_directories(baseline);
        EXPECT_EQ(runChild(baseline, kNever, false), 0) << "preparing the profile failed";
        const std::vector<PrefsEntry> before = storedIn(baseline);

        const std::filesystem::path through = copyOf(baseline, "through");
        const int syncPoints = runChild(through, kNever, true);
        EXPECT_GT(syncPoints, 0) << "the write never waited for the disk (or failed: " << syncPoints << ")";
        EXPECT_LT(syncPoints, kDied);
        const std::vector<PrefsEntry> after = storedIn(through);
        EXPECT_NE(after, before) << "the write stored nothing";

        for (int dieAt = 1; dieAt <= syncPoints && dieAt < kDied; ++dieAt) {
            const std::filesystem::path killed = copyOf(baseline, "killed-" + std::to_string(dieAt));
            const int exit = runChild(killed, dieAt, true);
            EXPECT_EQ(exit, kDied) << "sync point " << dieAt << " never came";
            if (exit != kDied) break;
            const std::vector<PrefsEntry> left = storedIn(killed);
            EXPECT_TRUE(left == before || left == after)
                << "killed at sync point " << dieAt << " of " << syncPoints << ", the store holds " << describe(left)
                << "\nbefore: " << describe(before) << "\nafter:  " << describe(after);
        }
        return syncPoints;
    }

private:
    static constexpr int kNever = 0;
    static constexpr int kDied = 200;
    static constexpr int kStepFailed = 201;

    // The child's exit code: the sync points it went through, or kDied / kStepFailed.
    int runChild(const std::filesystem::path& profile, int dieAt, bool write) {
        return runInChild([&] {
            SyncFaultVfs faults(dieAt, kDied);
            if (!prepare_(profile)) return kStepFailed;
            if (!write) return 0;
            faults.arm();
            if (!write_(profile)) return kStepFailed;
            return faults.syncPointsSeen();
        });
    }

    std::filesystem::path copyOf(const std::filesystem::path& baseline, const std::string& name) const {
        const std::filesystem::path copy = work_ / name;
        std::filesystem::copy(baseline, copy, std::filesystem::copy_options::recursive);
        return copy;
    }

    static std::vector<PrefsEntry> storedIn(const std::filesystem::path& profile) {
        CapturedLog log;
        auto store = SqlitePrefsStore::open(profile, log.log);
        EXPECT_NE(store, nullptr);
        if (!store) return {};
        std::vector<PrefsEntry> entries = store->entries();
        EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
        return entries;
    }

    static std::string describe(const std::vector<PrefsEntry>& entries) {
        std::string text;
        for (const PrefsEntry& entry : entries) {
            text += entry.key + "=";
            std::visit(
                [&](const auto& v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                        text += v;
                    } else {
                        text += std::to_string(v);
                    }
                },
                entry.value);
            text += " ";
        }
        return text;
    }

    std::filesystem::path work_;
    Step prepare_;
    Step write_;
};

}  // namespace ss::test
