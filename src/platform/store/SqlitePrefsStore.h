#pragma once

#include "platform/store/PrefsStore.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace ss {

class Log;

// The profile's saved progress in one SQLite file. A write returns only after its transaction is
// committed and synced to disk, so an acknowledged write survives a crash or a power cut. Several
// game processes may share one profile: each write takes the write lock up front and waits for
// the others as long as the store's lock patience, then fails (SaveProblem::Locked) instead of
// holding up its caller any longer. Such a write is not lost: it reads back as written and goes to
// the file with the next write that gets the lock (or retryHeldUpWrites()). A batch that cannot
// get the lock fails as a whole and is not kept for later.
//
// Nothing the file holds is trusted: triggers and views never run (and are dropped), a value of
// the wrong type reads as absent with a warning, and a store of ours whose table is missing is
// given a new, empty one.
class SqlitePrefsStore final : public PrefsStore {
public:
    static constexpr std::string_view fileName = "prefs.sqlite";
    // Tools and tests of several processes wait long: a loaded machine with a slow disk can hold
    // the lock for seconds. The game waits no longer than a few frames' stutter and carries on.
    static constexpr std::chrono::milliseconds patientLockWait{30000};
    static constexpr std::chrono::milliseconds briefLockWait{250};

    // Opens the store file in `directory`, creating it when missing. A file that is not a progress
    // store, or fails its integrity check, is renamed aside next to itself (kept, never deleted)
    // with a warning naming both paths, and the store starts empty. Returns nullptr, with the
    // reason logged, when no store can be used there: missing or unreadable directory or file,
    // a store written by a newer layout, or I/O errors. A store that opens read-only (read-only
    // file or directory) reads normally and fails every write with a logged error.
    static std::unique_ptr<SqlitePrefsStore> open(const std::filesystem::path& directory, const Log& log,
                                                  std::chrono::milliseconds lockPatience = patientLockWait);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool set(std::string_view key, PrefsValue value) override;
    std::optional<PrefsValue> find(std::string_view key) override;
    bool deleteAll() override;
    std::vector<PrefsEntry> entries() override;
    bool retryHeldUpWrites() override;

    const std::filesystem::path& file() const { return file_; }

    // Called after every write or batch the file has committed, before the write returns: where
    // the file itself does not last (a browser page's memory), the copy that does starts then.
    void whenCommitted(std::function<void()> committed) { committed_ = std::move(committed); }

protected:
    bool beginBatch() override;
    bool commitBatch() override;
    void rollbackBatch() override;

private:
    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqlitePrefsStore(std::filesystem::path file, Connection db, const Log& log);

    static Connection connect(const std::filesystem::path& file, const Log& log,
                              std::chrono::milliseconds lockPatience);
    bool prepareStatements();
    Statement prepare(const char* sql);
    struct StepError {
        std::string text;
        SaveProblem problem = SaveProblem::None;
    };

    // Runs `statement` in its own immediate transaction, or in the open batch; logs, records and
    // rolls back on any failure.
    bool writeInTransaction(sqlite3_stmt* statement, std::string_view action);
    bool step(sqlite3_stmt* statement, StepError& error);
    void rollBackIfOpen();
    void reportFailure(std::string_view action, const StepError& error);
    // Writes the held-up values in the open transaction.
    bool writeHeldUp(StepError& error);
    std::optional<PrefsValue> decodeRow(sqlite3_stmt* row, std::string_view key);
    bool bindValue(sqlite3_stmt* statement, std::string_view key, const PrefsValue& value);

    std::filesystem::path file_;
    Connection db_;
    const Log& log_;
    std::function<void()> committed_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
    Statement selectOne_;
    Statement selectAll_;
    Statement upsert_;
    Statement deleteAll_;
    Statement upsertHeldUp_;
    using HeldUp = std::map<std::string, PrefsValue, std::less<>>;
    HeldUp heldUp_;         // by key: written, waiting for the lock
    HeldUp inBatchHeldUp_;  // written in the open batch, waiting for its commit
};

}  // namespace ss
