// What only the file-backed store has to get right: persistence, damaged files, failing disks
// and several processes on one profile.

#include "platform/store/PrefsTransaction.h"
#include "platform/store/SqlitePrefsStore.h"
#include "platform/store/StoreTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstdio>

namespace ss {
namespace {

using test::CapturedLog;
using test::readFile;
using test::runInChild;
using test::TemporaryDirectory;
using test::writeFile;

// Gives each test an empty directory and a log that is shared by the stores it opens. Tests reopen
// the store to see what reached the disk, and look at the directory or run SQL on the file to
// check what the store itself does not report.
class SqlitePrefsStoreTest : public ::testing::Test {
public:  // the damage cases below work on the fixture too
    std::unique_ptr<SqlitePrefsStore> open() { return SqlitePrefsStore::open(dir.path(), captured.log); }
    std::filesystem::path storeFile() const { return dir.path() / SqlitePrefsStore::fileName; }

    // Files beside the store whose names start with "prefs.sqlite.corrupt-".
    std::vector<std::filesystem::path> keptAside() const {
        std::vector<std::filesystem::path> result;
        for (const auto& item : std::filesystem::directory_iterator(dir.path())) {
            if (item.path().filename().string().starts_with("prefs.sqlite.corrupt-")) result.push_back(item.path());
        }
        return result;
    }

    // Runs SQL on the store file behind the game's back, as a tool or another program would.
    std::string rawQuery(const std::string& sql) const { return test::runSql(storeFile(), sql); }

    // Each key carries 200 characters, so 200 keys make at least 40,000 bytes and the file spreads
    // over many pages. The asserts are fatal only to this function; a caller goes on after a
    // failure.
    void fillWithProgress(int keys) {
        auto store = open();
        ASSERT_NE(store, nullptr);
        for (int i = 0; i < keys; ++i) {
            ASSERT_TRUE(store->setString("RaceName" + std::to_string(i), std::string(200, 'x')));
        }
        ASSERT_TRUE(store->setInt("Currency", 1200));
    }

    TemporaryDirectory dir;
    CapturedLog captured;
};

TEST_F(SqlitePrefsStoreTest, ValuesOfEveryTypeSurviveReopening) {
    {
        // The inner scope closes this store before the second one opens, so the values below must
        // come from the file.
        auto store = open();
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->setInt("Currency", 1200));
        ASSERT_TRUE(store->setFloat("Best Time0", 61.25f));
        ASSERT_TRUE(store->setString("RaceLockCity", "UNLOCKED"));
    }
    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getInt("Currency"), 1200);
    EXPECT_EQ(store->getFloat("Best Time0", 9999.99f), 61.25f);
    EXPECT_EQ(store->getString("RaceLockCity"), "UNLOCKED");
    EXPECT_TRUE(captured.at(Log::Level::Warning).empty());
    EXPECT_TRUE(captured.at(Log::Level::Error).empty());
}

// Where the file itself does not last (a browser page), the copy that does starts from the
// store's call: after every write and batch the file has committed, once each, never for a write
// that was refused or still waits in an open batch.
TEST_F(SqlitePrefsStoreTest, TheCommittedCallComesOnceAfterEachCommitWithTheValueInTheFile) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    std::vector<std::string> fileAtEachCall;
    // The callback counts rows through rawQuery, which works on the file and not through this
    // store. The row counts therefore show that the commit was already visible when the call came.
    store->whenCommitted([&] { fileAtEachCall.push_back(rawQuery("SELECT count(*) FROM prefs")); });

    ASSERT_TRUE(store->setInt("Currency", 2000));
    EXPECT_EQ(fileAtEachCall.size(), 1u);
    {
        PrefsTransaction purchase(*store);
        ASSERT_TRUE(store->setInt("Currency", 1500));
        ASSERT_TRUE(store->setString("Paint", "blue"));
        EXPECT_EQ(fileAtEachCall.size(), 1u);  // nothing is committed before the batch is
        ASSERT_TRUE(purchase.commit());
    }
    EXPECT_FALSE(store->setFloat("Best Time0", std::nanf("")));  // refused: nothing to copy
    ASSERT_TRUE(store->deleteAll());
    // The first write leaves one row. The batch changes Currency and adds Paint, which makes two
    // rows but a single call. The refused NaN adds no call, and deleteAll leaves zero rows.
    EXPECT_THAT(fileAtEachCall, ::testing::ElementsAre("1", "2", "0"));
}

TEST_F(SqlitePrefsStoreTest, EraseSurvivesReopening) {
    // Each open() here makes a temporary store that is closed at the end of its statement, so
    // write, erase and check go through three separate stores.
    open()->setInt("Currency", 1200);
    ASSERT_TRUE(open()->deleteAll());
    EXPECT_TRUE(open()->entries().empty());
}

TEST_F(SqlitePrefsStoreTest, TheTypeColumnIsReadableByTools) {
    open()->setFloat("Red0", 0.5f);
    // runSql joins the columns without a separator: key "Red0", type "float" and value "0.5".
    EXPECT_EQ(rawQuery("SELECT key, type, value FROM prefs"), "Red0float0.5");
}

TEST_F(SqlitePrefsStoreTest, KeysAreDataNotSql) {
    // Pasted into a statement, this key would close the string literal and drop the table. Kept as
    // data it is an ordinary key, and the table still holds its one row.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    auto store = open();
    ASSERT_TRUE(store->setString(hostile, "v"));
    EXPECT_EQ(store->getString(hostile), "v");
    EXPECT_EQ(rawQuery("SELECT count(*) FROM prefs"), "1");
}

// The damage runs on the fixture before the test opens a store, so it can write raw bytes, run SQL
// or first fill a real store.
struct DamageCase {
    const char* name;
    std::function<void(SqlitePrefsStoreTest&)> damage;
};

class DamagedStoreTest : public SqlitePrefsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsKeptAsideWithAWarningAndTheStoreStartsEmpty) {
    GetParam().damage(*this);
    // Read after the damage and before open(), as these are the exact bytes that the copy kept
    // aside must contain.
    const std::string damagedBytes = readFile(storeFile());

    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(store->setInt("Currency", 5));
    EXPECT_EQ(store->getInt("Currency"), 5);

    const auto aside = keptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readFile(aside[0]), damagedBytes);
    const auto warnings = captured.at(Log::Level::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The warning must name both the store file and the copy, so that a player can find what was
    // put aside.
    EXPECT_NE(warnings[0].find(storeFile().string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside[0].string()), std::string::npos) << warnings[0];
}

// The three cases fail at different depths: a file that is no database, a sound database with
// someone else's table, and a real store with one block overwritten.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"Garbage", [](SqlitePrefsStoreTest& t) { writeFile(t.storeFile(), "this is no database"); }},
        DamageCase{"ForeignDatabase",
                   [](SqlitePrefsStoreTest& t) { t.rawQuery("CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        DamageCase{"DamagedPage",
                   [](SqlitePrefsStoreTest& t) {
                       t.fillWithProgress(200);
                       std::string bytes = readFile(t.storeFile());
                       // Makes sure that the range overwritten next, bytes 8192 to 12287, lies
                       // inside the file.
                       ASSERT_GT(bytes.size(), 3 * 4096u);
                       // The start of the file stays intact, so its header still reads as a SQLite
                       // database and the damage lies deeper in.
                       std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\x5a');
                       writeFile(t.storeFile(), bytes);
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// Both rounds normally fall within one second, so a name made from the time alone would clash and
// one damaged file could replace the other.
TEST_F(SqlitePrefsStoreTest, DamagedStoresKeptInTheSameSecondGetDistinctNames) {
    for (int i = 0; i < 2; ++i) {
        writeFile(storeFile(), "garbage " + std::to_string(i));
        ASSERT_NE(open(), nullptr);
    }
    EXPECT_EQ(keptAside().size(), 2u);
}

TEST_F(SqlitePrefsStoreTest, AStoreOfANewerLayoutIsLeftUntouched) {
    open()->setInt("Currency", 1200);
    // Raises the layout number in an otherwise sound store, as a later release of the game would.
    rawQuery("PRAGMA user_version = 2");
    const std::string before = readFile(storeFile());

    // Unlike a damaged file, a newer one is refused: open() returns null, the bytes stay as they
    // were, nothing is put aside and one error is logged.
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(readFile(storeFile()), before);
    EXPECT_TRUE(keptAside().empty());
    ASSERT_EQ(captured.at(Log::Level::Error).size(), 1u);
    EXPECT_NE(captured.at(Log::Level::Error)[0].find("newer version"), std::string::npos);
}

// Exit codes of the children below.
enum ChildResult {
    Passed = 0,
    // The names after this one count on from 10, so WriteSucceeded is 11, NothingLogged 12 and
    // OldValueChanged 13.
    OpenFailed = 10,
    WriteSucceeded,
    NothingLogged,
    OldValueChanged,
    CannotDropPrivileges = 77,
};

// Expects a store that already holds Currency 1200 and RaceName1 "City". The write has to fail, an
// error has to be logged, and both old values must still read back through the same store. It
// keeps its own log because it runs in a child process, whose memory the parent cannot see.
int tryToSaveOverOldProgress(const std::filesystem::path& dir, const std::string& newValue) {
    CapturedLog log;
    auto store = SqlitePrefsStore::open(dir, log.log);
    if (!store) return OpenFailed;
    if (store->setString("RaceName1", newValue)) return WriteSucceeded;
    if (log.at(Log::Level::Error).empty()) return NothingLogged;
    if (store->getInt("Currency") != 1200 || store->getString("RaceName1") != "City") return OldValueChanged;
    return Passed;
}

TEST_F(SqlitePrefsStoreTest, AReadOnlyDirectoryFailsWritesAndKeepsOldProgress) {
    {
        auto store = open();
        ASSERT_TRUE(store->setInt("Currency", 1200));
        ASSERT_TRUE(store->setString("RaceName1", "City"));
    }
    // Without write permission on the directory, no new file can be created there, such as the
    // journal that SQLite puts beside the database.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const int result = runInChild([&] {
        // Root ignores permission bits, so the child gives up that privilege first. Doing it in
        // the child leaves the parent as it was.
        if (!test::dropPermissionOverrides()) return int{CannotDropPrivileges};
        return tryToSaveOverOldProgress(dir.path(), "Harbour");
    });
    // Restored before the skip and the checks below, so that whichever way the test ends the
    // directory can be written and removed again.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    if (result == CannotDropPrivileges) GTEST_SKIP() << "running as root and cannot drop CAP_DAC_OVERRIDE";
    EXPECT_EQ(result, Passed);
    EXPECT_EQ(open()->getString("RaceName1"), "City");
}

// A full disk, made real with a file-size limit that even root cannot exceed.
TEST_F(SqlitePrefsStoreTest, AFullDiskFailsWritesAndKeepsOldProgress) {
    {
        auto store = open();
        ASSERT_TRUE(store->setInt("Currency", 1200));
        ASSERT_TRUE(store->setString("RaceName1", "City"));
    }
    // The limit is the present size of the file, so it cannot grow at all, while the new value
    // needs 1 << 20, or 1,048,576, bytes.
    const auto limit = static_cast<rlim_t>(std::filesystem::file_size(storeFile()));
    const int result = runInChild([&] {
        // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
        // store can handle. Signal and limit are set in the child because they apply to the whole
        // process.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return 98;
        return tryToSaveOverOldProgress(dir.path(), std::string(1 << 20, 'z'));
    });
    EXPECT_EQ(result, Passed);
    auto store = open();
    EXPECT_EQ(store->getString("RaceName1"), "City");
    EXPECT_EQ(rawQuery("PRAGMA integrity_check"), "ok");
}

// Two or more game processes on one profile, starting from no file at all.
TEST_F(SqlitePrefsStoreTest, ConcurrentProcessesKeepEveryWriteAndTheFileSound) {
    constexpr int processes = 3;
    constexpr int writesEach = 60;
    std::vector<pid_t> children;
    // The children wait at the gate until all of them have been started; otherwise the first could
    // be done before the last begins.
    test::StartingGate gate;
    for (int p = 0; p < processes; ++p) {
        children.push_back(test::startChild([&, p] {
            gate.wait();
            CapturedLog log;
            // The parent sees only the exit code; the store's own lines tell why.
            const auto fail = [&](int code) {
                for (const auto& line : log.lines) std::fprintf(stderr, "process %d: %s\n", p, line.text.c_str());
                return code;
            };
            auto store = SqlitePrefsStore::open(dir.path(), log.log);
            if (!store) return fail(10);
            for (int i = 0; i < writesEach; ++i) {
                // Keys run from "P0 Key0" to "P2 Key59", so no two processes write the same one
                // and a missing key means a lost write.
                const std::string key = "P" + std::to_string(p) + " Key" + std::to_string(i);
                if (!store->setInt(key, i) || store->getInt(key, -1) != i) return fail(11);
                // "Shared" is the one key that all processes fight over. Whose value wins is left
                // open; only the success of the write counts.
                if (!store->setString("Shared", key) || store->entries().empty()) return fail(12);
            }
            // Even a warning fails the child, since waiting for the other processes is normal use
            // and must not be logged.
            return log.lines.empty() ? 0 : fail(13);
        }));
    }
    gate.open();
    for (pid_t child : children) EXPECT_EQ(test::waitForChild(child), 0);

    auto store = open();
    ASSERT_NE(store, nullptr);
    // 3 processes with 60 keys each, plus the one "Shared" key, make 181 entries.
    EXPECT_EQ(store->entries().size(), static_cast<std::size_t>(processes * writesEach + 1));
    for (int p = 0; p < processes; ++p) {
        for (int i = 0; i < writesEach; ++i) {
            EXPECT_EQ(store->getInt("P" + std::to_string(p) + " Key" + std::to_string(i), -1), i);
        }
    }
    EXPECT_EQ(rawQuery("PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(keptAside().empty());
}

// Making a fresh store file, and replacing a damaged one, are the narrowest races between
// processes: repeat them many times. Every round must end with one store holding every write,
// and a damaged file kept aside exactly once.
TEST_F(SqlitePrefsStoreTest, ProcessesOpeningTogetherShareOneStore) {
    constexpr int rounds = 30;
    constexpr int processes = 4;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Odd rounds start from a damaged file and even rounds from none, which gives 15 of each.
        const bool damaged = round % 2 == 1;
        const std::filesystem::path profile = dir.path() / std::to_string(round);
        std::filesystem::create_directory(profile);
        if (damaged) writeFile(profile / SqlitePrefsStore::fileName, "no database");
        std::vector<pid_t> children;
        test::StartingGate gate;
        for (int p = 0; p < processes; ++p) {
            children.push_back(test::startChild([&, p] {
                gate.wait();
                CapturedLog log;
                auto store = SqlitePrefsStore::open(profile, log.log);
                // One key per process: if two of them had each made a store of their own, one key
                // would be missing from the count below.
                if (!store || !store->setInt("P" + std::to_string(p), p)) return 10;
                // Only errors count here, because a process that replaces the damaged file may
                // rightly log a warning.
                return log.at(Log::Level::Error).empty() ? 0 : 11;
            }));
        }
        gate.open();
        for (pid_t child : children) EXPECT_EQ(test::waitForChild(child), 0);
        auto store = SqlitePrefsStore::open(profile, captured.log);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->entries().size(), static_cast<std::size_t>(processes));
        const auto aside = std::count_if(std::filesystem::directory_iterator(profile), {}, [](const auto& item) {
            return item.path().filename().string().starts_with("prefs.sqlite.corrupt-");
        });
        // Two copies in a damaged round would mean that a second process had put aside the fresh
        // store of the first.
        EXPECT_EQ(aside, damaged ? 1 : 0);
    }
    // The parent opens each profile after its children have finished, so it finds a sound store
    // and has nothing to log.
    EXPECT_TRUE(captured.lines.empty());
}

// Creating the directory is left to the caller: open() returns null, logs one error that names the
// path, and leaves the disk as it was.
TEST_F(SqlitePrefsStoreTest, AMissingDirectoryIsReportedNotCreated) {
    EXPECT_EQ(SqlitePrefsStore::open(dir.path() / "missing", captured.log), nullptr);
    ASSERT_EQ(captured.at(Log::Level::Error).size(), 1u);
    EXPECT_NE(captured.at(Log::Level::Error)[0].find("missing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

}  // namespace
}  // namespace ss
