#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ss {

static_assert(sizeof(int) == sizeof(std::int32_t), "stored ints are 32-bit");

// The three kinds of value the progress store keeps. The order matches PrefsValue's alternatives.
enum class PrefsType { Int, Float, String };

using PrefsValue = std::variant<std::int32_t, float, std::string>;

PrefsType prefsTypeOf(const PrefsValue& value);

// "int", "float" or "string": the names the store file and the command line use.
std::string_view prefsTypeName(PrefsType type);
std::optional<PrefsType> parsePrefsTypeName(std::string_view name);

// Why the store could not keep a write, in the terms the player is told.
enum class SaveProblem { None, DiskFull, ReadOnly, Locked, Failed };

// Why, for the player: "the disk is full", "the profile is read-only" and so on; empty for None.
std::string_view saveProblemText(SaveProblem problem);

struct PrefsEntry {
    std::string key;
    PrefsValue value;

    PrefsType type() const { return prefsTypeOf(value); }
    bool operator==(const PrefsEntry&) const = default;
};

// Everything the game remembers between runs: a map from exact text keys to one int, float or
// string each. A read that finds no value of the asked type (absent, or stored with another type)
// returns the caller's default. A write returns false when it could not be kept (the store logs
// why, and saveProblem() says it in the player's terms); the game carries on either way. A write
// that returned true survives the process. Writes made under a PrefsTransaction are kept together
// or not at all.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    int getInt(std::string_view key, int def = 0);
    float getFloat(std::string_view key, float def);
    std::string getString(std::string_view key, std::string_view def = "");

    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);

    // Replaces any earlier value of the key, whatever its type. A NaN float is refused: no key
    // holds one, and keeping it would poison every later comparison (a best time never beaten).
    virtual bool set(std::string_view key, PrefsValue value) = 0;
    virtual std::optional<PrefsValue> find(std::string_view key) = 0;
    virtual bool deleteAll() = 0;
    // Every stored key with its value, sorted by key (byte order).
    virtual std::vector<PrefsEntry> entries() = 0;

    // Writes that another process's lock held up (SaveProblem::Locked) are tried again, with the
    // next write or here; false while some are still waiting. A store without such writes has
    // nothing to do.
    virtual bool retryHeldUpWrites() { return true; }

    // Why the latest write or batch was not kept; None once one was. Reads never change it.
    SaveProblem saveProblem() const { return saveProblem_; }
    // Counts the writes and batches that were not kept, so that a watcher sees a repeated failure.
    std::uint64_t failedSaves() const { return failedSaves_; }

protected:
    static bool isStorable(const PrefsValue& value);

    // A batch of writes that the backend keeps as one: begin, then either commit or roll back.
    // Only PrefsTransaction calls these, for the outermost transaction; a failed begin or commit
    // has already been logged and recorded. A backend that has no batches (a test's stand-in)
    // keeps each write as it comes.
    virtual bool beginBatch() { return true; }
    virtual bool commitBatch() { return true; }
    virtual void rollbackBatch() {}

    // True while a transaction is open: a write then joins the batch instead of committing.
    bool inBatch() const { return batchDepth_ > 0; }
    // A write of the open batch failed: the whole batch will be rolled back, and the writes that
    // follow in it are skipped.
    void failBatch() { batchFailed_ = true; }
    bool batchFailed() const { return batchDepth_ > 0 && batchFailed_; }
    // The outcome of a write or a batch: None when it was kept.
    void recordSave(SaveProblem problem);

private:
    friend class PrefsTransaction;

    int batchDepth_ = 0;
    bool batchFailed_ = false;
    SaveProblem saveProblem_ = SaveProblem::None;
    std::uint64_t failedSaves_ = 0;
};

}  // namespace ss
