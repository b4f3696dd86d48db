#include "platform/store/SqlitePrefsStore.h"

#include "platform/core/Log.h"
#include "platform/store/PrefsTransaction.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace ss {

namespace {

// Another process on the same profile holds the lock for one synced write at a time, which is a
// few milliseconds on an idle machine but can be seconds on a loaded one with a slow disk. A
// waiter polls often, since the gaps between another process's writes are short: SQLite's own
// timeout soon polls only every 100 ms and can miss them all until it gives up, losing the
// player's write. Patience is counted in polls, so where each sleep overshoots on a starved
// machine the wait stretches instead of expiring early; only a process that hangs with the lock
// held runs it out.
constexpr int lockPollMs = 2;
constexpr int lockPatienceMs = 30000;  // for moving a damaged store aside
constexpr int lockPatiencePolls = lockPatienceMs / lockPollMs;
// Marks the file as this game's progress store ("SSPF") and numbers its table layout.
constexpr std::int64_t applicationId = 0x53535046;
constexpr std::int64_t layoutVersion = 1;

// The stored type is its own column so that tools can list it; the check keeps a hand-edited
// file from holding a value the game cannot read back as that type.
constexpr const char* createSchemaSql = R"sql(
CREATE TABLE prefs (
    key   TEXT PRIMARY KEY NOT NULL,
    type  TEXT NOT NULL,
    value NOT NULL,
    CHECK ((type = 'int' AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647)
        OR (type = 'float' AND typeof(value) = 'real')
        OR (type = 'string' AND typeof(value) = 'text'))
) WITHOUT ROWID;
PRAGMA application_id = 1397968966;
PRAGMA user_version = 1;
)sql";
static_assert(applicationId == 1397968966 && layoutVersion == 1, "keep createSchemaSql in step");

// An unchanged value is left alone, so that rewriting it costs no disk write.
constexpr const char* upsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value "
    "WHERE type IS NOT excluded.type OR value IS NOT excluded.value";

// Rollback journal rather than WAL: a WAL store cannot even be read from a read-only directory.
// EXTRA also syncs the directory after the journal is deleted, which is the commit point in this
// mode; FULL alone could let a power cut bring the journal back and undo an acknowledged write.
constexpr const char* configureSql = "PRAGMA journal_mode = DELETE; PRAGMA synchronous = EXTRA;";

// Files SQLite may keep beside the store; they travel with it when it is moved aside.
constexpr std::array<std::string_view, 3> companionSuffixes{"-journal", "-wal", "-shm"};

// The file's id and layout, how many objects its schema holds, whether it has the table of saved
// progress, and whether that table has exactly the columns the game reads.
constexpr const char* inspectionSql =
    "SELECT a.application_id, v.user_version, (SELECT count(*) FROM sqlite_schema), "
    "(SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'), "
    "(SELECT group_concat(name || ':' || pk, ',') = 'key:1,type:0,value:0' "
    "FROM (SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid)) "
    "FROM pragma_application_id AS a, pragma_user_version AS v";

// Fresh: no table yet, in a new file or a store of ours whose table is gone; Damaged: moved aside.
enum class Health { Sound, Fresh, Damaged, Unusable };

struct Inspection {
    Health health;
    std::string detail;
};

class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        // Resetting ends the read the statement holds, so other processes are not kept waiting.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// SQLite's message, with the operating system's reason when there is one ("disk I/O error" alone
// does not tell a full disk from a file-size limit or a failing device).
// `errnoAfter` stands in when SQLite kept no system error of its own (see problemOf).
std::string describeError(sqlite3* db, int errnoAfter = 0) {
    const int primary = sqlite3_errcode(db) & 0xff;
    const bool fromTheSystem = primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN;
    const int kept = sqlite3_system_errno(db);
    const int systemError = fromTheSystem ? (kept != 0 ? kept : errnoAfter) : 0;
    if (systemError == 0) return sqlite3_errmsg(db);
    return fmt::format("{} ({})", sqlite3_errmsg(db), std::strerror(systemError));
}

// The player's terms for why a write failed, from the error the connection last reported.
// SQLite keeps the system's error only for some failures (a commit that fails on a write does not
// say why), so the caller also passes what errno held right after the failing call.
SaveProblem problemOf(sqlite3* db, int errnoAfter) {
    const int primary = sqlite3_errcode(db) & 0xff;
    const int systemError = sqlite3_system_errno(db) != 0 ? sqlite3_system_errno(db) : errnoAfter;
    if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT) {
        return SaveProblem::DiskFull;
    }
    if (primary == SQLITE_READONLY || primary == SQLITE_PERM || systemError == EROFS || systemError == EACCES ||
        systemError == EPERM) {
        return SaveProblem::ReadOnly;
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return SaveProblem::Locked;
    return SaveProblem::Failed;
}

bool isDamageCode(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// `patience` is the number of polls, carried in the pointer SQLite hands back.
int waitForTheLock(void* patience, int pollsSoFar) {
    if (pollsSoFar >= static_cast<int>(reinterpret_cast<std::intptr_t>(patience))) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(lockPollMs));
    return 1;
}

Inspection failure(sqlite3* db, int code) {
    return {isDamageCode(code) ? Health::Damaged : Health::Unusable, describeError(db)};
}

// Runs a fixed query that yields one row of integers. One statement reads one consistent state
// of the file, even while another process is creating or changing it.
template <std::size_t N>
int queryIntegers(sqlite3* db, const char* sql, std::array<std::int64_t, N>& result) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(raw);
    if (code == SQLITE_ROW) {
        for (std::size_t i = 0; i < N; ++i) result[i] = sqlite3_column_int64(raw, static_cast<int>(i));
        code = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return code;
}

// One value that breaks the table's CHECK or NOT NULL is no damage to the file: it reads as absent
// (with a warning) and the next write of its key replaces it, so the check leaves the constraints
// out. The full check, not the quick one: only it finds rows out of key order, where a write would
// land in one place and a read look in another.
bool isValueProblem(std::string_view line) { return line.starts_with("NULL value in "); }

Inspection fullCheck(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_exec(db, "PRAGMA ignore_check_constraints = ON", nullptr, nullptr, nullptr);
    int code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr);
        return failure(db, code);
    }
    Inspection result{Health::Sound, ""};
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const std::string_view line = text ? text : "";
        if (line != "ok" && !isValueProblem(line) && result.health == Health::Sound) {
            result = {Health::Damaged, std::string(line)};
        }
    }
    if (code != SQLITE_DONE) result = failure(db, code);
    sqlite3_finalize(raw);
    // Only now: a statement that SQLite prepares again while stepping takes the setting anew.
    sqlite3_exec(db, "PRAGMA ignore_check_constraints = OFF", nullptr, nullptr, nullptr);
    return result;
}

Inspection inspect(sqlite3* db) {
    Inspection check = fullCheck(db);
    if (check.health != Health::Sound) return check;
    std::array<std::int64_t, 5> header{};
    const int code = queryIntegers(db, inspectionSql, header);
    if (code != SQLITE_OK) return failure(db, code);
    const auto [id, version, objects, tables, layoutColumns] = header;
    if (id == 0 && objects == 0) return {Health::Fresh, ""};
    if (id != applicationId) return {Health::Damaged, "not a Slipstream progress store"};
    if (version > layoutVersion) {
        return {Health::Unusable, fmt::format("written by a newer version of the game (layout {}, this one reads {})",
                                              version, layoutVersion)};
    }
    if (tables == 0) return {Health::Fresh, "it has no table of saved progress"};
    if (layoutColumns != 1) return {Health::Damaged, "its table of saved progress has other columns"};
    return check;
}

// Creates the table of a fresh file, or of a store whose table is gone. Another process may be
// doing the same at this moment, so the test for a missing table is repeated under the write lock.
int createSchema(sqlite3* db) {
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    std::array<std::int64_t, 1> tables{};
    code = queryIntegers(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", tables);
    if (code == SQLITE_OK && tables[0] == 0) code = sqlite3_exec(db, createSchemaSql, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return code;
}

// Triggers and views are code that a hand-edited or hostile file could bring along; the game's
// connection never runs them (they are switched off when it connects), and they are dropped here
// so that no other program on the profile runs them either.
void dropCodeObjects(sqlite3* db, const std::filesystem::path& file, const Log& log) {
    std::vector<std::string> drops;
    const auto collect = [](void* out, int, char** values, char**) {
        static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] ? values[0] : "");
        return 0;
    };
    sqlite3_exec(db,
                 "SELECT 'DROP ' || upper(type) || ' IF EXISTS \"' || replace(name, '\"', '\"\"') || '\"' "
                 "FROM sqlite_schema WHERE type IN ('trigger', 'view')",
                 collect, &drops, nullptr);
    for (const std::string& drop : drops) {
        if (sqlite3_exec(db, drop.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
            log.warning("prefs: saved progress store {} held code the game never runs; dropped it ({})", file.string(),
                        drop);
        } else {
            log.warning("prefs: saved progress store {} holds code the game never runs and could not drop ({}): {}",
                        file.string(), drop, describeError(db));
        }
    }
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

std::filesystem::path freeAsideName(const std::filesystem::path& file) {
    const std::string stamp = fmt::format("{:%Y%m%dT%H%M%SZ}", fmt::gmtime(std::time(nullptr)));
    const std::filesystem::path base = withSuffix(file, ".corrupt-" + stamp);
    std::filesystem::path candidate = base;
    for (int attempt = 2; std::filesystem::exists(candidate); ++attempt) {
        candidate = withSuffix(base, fmt::format("-{}", attempt));
    }
    return candidate;
}

// Renames the damaged file, and any journal SQLite kept for it, to a free timestamped name. The
// journals go first: once the store itself is renamed, another process may start a fresh store
// with journals of its own under the old names.
std::filesystem::path moveAside(const std::filesystem::path& file, std::error_code& error) {
    const std::filesystem::path aside = freeAsideName(file);
    for (std::string_view suffix : companionSuffixes) {
        const std::filesystem::path companion = withSuffix(file, suffix);
        if (!error && std::filesystem::exists(companion)) {
            std::filesystem::rename(companion, withSuffix(aside, suffix), error);
        }
    }
    if (!error) std::filesystem::rename(file, aside, error);
    return aside;
}

bool moveAsideWithWarning(const std::filesystem::path& file, std::string_view damage, const Log& log) {
    std::error_code error;
    const std::filesystem::path aside = moveAside(file, error);
    if (error) {
        log.error("prefs: saved progress store {} is damaged ({}) and could not be moved aside to {}: {}",
                  file.string(), damage, aside.string(), error.message());
        return false;
    }
    log.warning("prefs: saved progress store {} is damaged ({}); kept it as {} and started an empty store",
                file.string(), damage, aside.string());
    return true;
}

// An exclusive lock on a file beside the store, which every process on the profile takes before
// moving a damaged store aside. The lock file stays: removing it would let two processes lock
// two different files.
class RecoveryLock {
public:
    explicit RecoveryLock(const std::filesystem::path& lockFile) {
        fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            error_ = std::strerror(errno);
            return;
        }
        for (int polls = 0; ::flock(fd_, LOCK_EX | LOCK_NB) != 0; ++polls) {
            if (errno != EWOULDBLOCK || polls >= lockPatiencePolls) {
                error_ = errno == EWOULDBLOCK ? "another process keeps it locked" : std::strerror(errno);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(lockPollMs));
        }
        held_ = true;
    }
    ~RecoveryLock() {
        if (fd_ >= 0) ::close(fd_);  // also releases the lock
    }
    RecoveryLock(const RecoveryLock&) = delete;
    RecoveryLock& operator=(const RecoveryLock&) = delete;

    bool held() const { return held_; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    bool held_ = false;
    std::string error_;
};

// Looks at the store again under the recovery lock, since another process may have replaced it
// already, and moves it aside when it is still damaged. `look` connects and inspects. Returns
// what the store looks like afterwards, or nothing when that failed (the reason is logged).
std::optional<Inspection> replaceDamaged(const std::filesystem::path& file, const Log& log,
                                         const std::function<std::optional<Inspection>()>& look) {
    const std::filesystem::path lockFile = withSuffix(file, ".lock");
    const RecoveryLock lock(lockFile);
    if (!lock.held()) {
        return Inspection{Health::Unusable,
                          fmt::format("damaged, and cannot lock {}: {}", lockFile.string(), lock.error())};
    }
    std::optional<Inspection> inspection = look();
    if (!inspection || inspection->health != Health::Damaged) return inspection;
    if (!moveAsideWithWarning(file, inspection->detail, log)) return std::nullopt;
    return look();
}

}  // namespace

void SqlitePrefsStore::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close(db); }

void SqlitePrefsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path file, Connection db, const Log& log)
    : file_(std::move(file)), db_(std::move(db)), log_(log) {}

SqlitePrefsStore::~SqlitePrefsStore() = default;

SqlitePrefsStore::Connection SqlitePrefsStore::connect(const std::filesystem::path& file, const Log& log,
                                                       std::chrono::milliseconds lockPatience) {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection db(raw);
    if (code != SQLITE_OK) {
        log.error("prefs: cannot open saved progress store {}: {}", file.string(),
                  raw ? describeError(raw) : sqlite3_errstr(code));
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    // Nothing read from the file is trusted to run: no triggers, no views, no functions with side
    // effects called from the schema, and no writes to the schema itself.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    const auto polls = static_cast<std::intptr_t>(std::max<std::int64_t>(1, lockPatience.count() / lockPollMs));
    sqlite3_busy_handler(raw, waitForTheLock, reinterpret_cast<void*>(polls));
    return db;
}

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::open(const std::filesystem::path& directory, const Log& log,
                                                         std::chrono::milliseconds lockPatience) {
    const std::filesystem::path file = directory / fileName;
    Connection db;
    // A damaged store's connection is closed at once, so that the file can be moved aside.
    const auto look = [&]() -> std::optional<Inspection> {
        db = connect(file, log, lockPatience);
        if (!db) return std::nullopt;
        Inspection inspection = inspect(db.get());
        if (inspection.health == Health::Damaged) db.reset();
        return inspection;
    };
    std::optional<Inspection> inspection = look();
    if (inspection && inspection->health == Health::Damaged) inspection = replaceDamaged(file, log, look);
    if (!inspection) return nullptr;
    if (inspection->health == Health::Damaged || inspection->health == Health::Unusable) {
        log.error("prefs: cannot use saved progress store {}: {}", file.string(), inspection->detail);
        return nullptr;
    }
    if (sqlite3_exec(db.get(), configureSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        log.warning("prefs: cannot switch {} to its journal mode: {}", file.string(), describeError(db.get()));
    }
    if (inspection->health == Health::Fresh && createSchema(db.get()) != SQLITE_OK) {
        log.error("prefs: cannot create saved progress store {}: {}", file.string(), describeError(db.get()));
        return nullptr;
    }
    if (inspection->health == Health::Fresh && !inspection->detail.empty()) {
        log.warning("prefs: saved progress store {} was repaired: {}, so it starts empty", file.string(),
                    inspection->detail);
    }
    dropCodeObjects(db.get(), file, log);
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        log.warning("prefs: saved progress store {} is read-only; progress will not be saved", file.string());
    }
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(file, std::move(db), log));
    if (!store->prepareStatements()) return nullptr;
    return store;
}

SqlitePrefsStore::Statement SqlitePrefsStore::prepare(const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        log_.error("prefs: saved progress store {} has an unexpected layout: {}", file_.string(),
                   sqlite3_errmsg(db_.get()));
    }
    return Statement(raw);
}

bool SqlitePrefsStore::prepareStatements() {
    begin_ = prepare("BEGIN IMMEDIATE");
    commit_ = prepare("COMMIT");
    rollback_ = prepare("ROLLBACK");
    selectOne_ = prepare("SELECT type, value FROM prefs WHERE key = ?1");
    selectAll_ = prepare("SELECT type, value, key FROM prefs ORDER BY key");
    upsert_ = prepare(upsertSql);
    deleteAll_ = prepare("DELETE FROM prefs");
    upsertHeldUp_ = prepare(upsertSql);
    return begin_ && commit_ && rollback_ && selectOne_ && selectAll_ && upsert_ && deleteAll_ && upsertHeldUp_;
}

bool SqlitePrefsStore::step(sqlite3_stmt* statement, StepError& error) {
    StatementUse use(statement);
    errno = 0;
    const int code = sqlite3_step(statement);
    const int errnoAfter = errno;
    if (code == SQLITE_DONE || code == SQLITE_ROW) return true;
    error = {describeError(db_.get(), errnoAfter), problemOf(db_.get(), errnoAfter)};
    return false;
}

void SqlitePrefsStore::rollBackIfOpen() {
    if (sqlite3_get_autocommit(db_.get())) return;
    StepError ignored;
    step(rollback_.get(), ignored);
}

void SqlitePrefsStore::reportFailure(std::string_view action, const StepError& error) {
    log_.error("prefs: could not {} in {}: {}", action, file_.string(), error.text);
    recordSave(error.problem);
}

bool SqlitePrefsStore::writeInTransaction(sqlite3_stmt* statement, std::string_view action) {
    StepError error;
    if (inBatch()) {
        if (batchFailed()) {
            StatementUse skipped(statement);
            return false;
        }
        if (step(statement, error)) return true;
        failBatch();
        reportFailure(action, error);
        return false;
    }
    if (step(begin_.get(), error) && writeHeldUp(error) && step(statement, error) && step(commit_.get(), error)) {
        heldUp_.clear();
        recordSave(SaveProblem::None);
        if (committed_) committed_();
        return true;
    }
    rollBackIfOpen();
    reportFailure(action, error);
    return false;
}

// The held-up writes join the batch; its own writes of the same keys then read back, and a
// rollback makes them wait again.
bool SqlitePrefsStore::beginBatch() {
    StepError error;
    if (step(begin_.get(), error) && writeHeldUp(error)) {
        inBatchHeldUp_ = std::move(heldUp_);
        heldUp_.clear();
        return true;
    }
    rollBackIfOpen();
    reportFailure("begin saving", error);
    return false;
}

bool SqlitePrefsStore::writeHeldUp(StepError& error) {
    for (const auto& [key, value] : heldUp_) {
        if (!bindValue(upsertHeldUp_.get(), key, value)) {
            StatementUse clear(upsertHeldUp_.get());
            error = {"cannot bind a held-up value", SaveProblem::Failed};
            return false;
        }
        if (!step(upsertHeldUp_.get(), error)) return false;
    }
    return true;
}

bool SqlitePrefsStore::retryHeldUpWrites() {
    if (heldUp_.empty() || inBatch()) return heldUp_.empty();
    PrefsTransaction retry(*this);
    return retry.commit();
}

bool SqlitePrefsStore::commitBatch() {
    StepError error;
    if (step(commit_.get(), error)) {
        inBatchHeldUp_.clear();
        recordSave(SaveProblem::None);
        if (committed_) committed_();
        return true;
    }
    rollbackBatch();
    reportFailure("save", error);
    return false;
}

void SqlitePrefsStore::rollbackBatch() {
    rollBackIfOpen();
    heldUp_.merge(inBatchHeldUp_);  // nothing when the batch never began
    inBatchHeldUp_.clear();
}

bool SqlitePrefsStore::bindValue(sqlite3_stmt* statement, std::string_view key, const PrefsValue& value) {
    const std::string_view type = prefsTypeName(prefsTypeOf(value));
    int code = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (code == SQLITE_OK) {
        code = sqlite3_bind_text(statement, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    }
    if (code == SQLITE_OK) {
        code = std::visit(
            [statement](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    return sqlite3_bind_int(statement, 3, v);
                } else if constexpr (std::is_same_v<T, float>) {
                    return sqlite3_bind_double(statement, 3, v);
                } else {
                    return sqlite3_bind_text(statement, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
                }
            },
            value);
    }
    if (code != SQLITE_OK) log_.error("prefs: cannot save key '{}': {}", key, sqlite3_errstr(code));
    return code == SQLITE_OK;
}

bool SqlitePrefsStore::set(std::string_view key, PrefsValue value) {
    if (!isStorable(value)) {
        log_.error("prefs: refused to store NaN for key '{}' in {}", key, file_.string());
        if (inBatch()) failBatch();
        return false;
    }
    const bool bound = bindValue(upsert_.get(), key, value);
    if (!bound) {
        StatementUse clear(upsert_.get());
        if (inBatch()) failBatch();
        return false;
    }
    if (writeInTransaction(upsert_.get(), fmt::format("save key '{}'", key))) return true;
    if (!inBatch() && saveProblem() == SaveProblem::Locked) {
        log_.warning("prefs: key '{}' waits to be saved in {} until the other process lets go", key, file_.string());
        heldUp_.insert_or_assign(std::string(key), std::move(value));
    }
    return false;
}

std::optional<PrefsValue> SqlitePrefsStore::decodeRow(sqlite3_stmt* row, std::string_view key) {
    const auto* typeText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    const std::optional<PrefsType> type = parsePrefsTypeName(typeText ? typeText : "");
    const int storage = sqlite3_column_type(row, 1);
    if (type == PrefsType::Int && storage == SQLITE_INTEGER) {
        const std::int64_t number = sqlite3_column_int64(row, 1);
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
            return std::optional<PrefsValue>(std::in_place, std::in_place_type<std::int32_t>,
                                             static_cast<std::int32_t>(number));
        }
    } else if (type == PrefsType::Float && storage == SQLITE_FLOAT) {
        return std::optional<PrefsValue>(std::in_place, std::in_place_type<float>,
                                         static_cast<float>(sqlite3_column_double(row, 1)));
    } else if (type == PrefsType::String && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        return std::optional<PrefsValue>(std::in_place, std::in_place_type<std::string>, text,
                                         static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
    }
    log_.warning("prefs: key '{}' in {} holds a malformed value; it reads as absent", key, file_.string());
    return std::nullopt;
}

std::optional<PrefsValue> SqlitePrefsStore::find(std::string_view key) {
    if (const auto waiting = heldUp_.find(key); waiting != heldUp_.end()) return waiting->second;
    sqlite3_stmt* statement = selectOne_.get();
    StatementUse use(statement);
    int code = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return decodeRow(statement, key);
    if (code != SQLITE_DONE) {
        log_.error("prefs: could not read key '{}' from {}: {}", key, file_.string(), describeError(db_.get()));
    }
    return std::nullopt;
}

bool SqlitePrefsStore::deleteAll() { return writeInTransaction(deleteAll_.get(), "erase all keys"); }

std::vector<PrefsEntry> SqlitePrefsStore::entries() {
    sqlite3_stmt* statement = selectAll_.get();
    StatementUse use(statement);
    std::vector<PrefsEntry> result;
    int code = SQLITE_OK;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)));
        if (std::optional<PrefsValue> value = decodeRow(statement, key)) {
            result.push_back({std::move(key), std::move(*value)});
        }
    }
    if (code != SQLITE_DONE) {
        log_.error("prefs: could not list the keys of {}: {}", file_.string(), describeError(db_.get()));
    }
    for (const auto& [key, value] : heldUp_) {
        const auto place =
            std::lower_bound(result.begin(), result.end(), key,
                             [](const PrefsEntry& entry, const std::string& k) { return entry.key < k; });
        if (place != result.end() && place->key == key) {
            place->value = value;
        } else {
            result.insert(place, {key, value});
        }
    }
    return result;
}

}  // namespace ss
