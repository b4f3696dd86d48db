#pragma once

#include "platform/store/PrefsStore.h"

#include <functional>
#include <map>

namespace ss {

class Log;

// A store that lives only as long as the process: for tests, and the game's fallback when the
// profile's store file cannot be opened at all.
class MemoryPrefsStore final : public PrefsStore {
public:
    MemoryPrefsStore() = default;
    // Refused writes are logged here.
    explicit MemoryPrefsStore(const Log& log) : log_(&log) {}

    bool set(std::string_view key, PrefsValue value) override;
    std::optional<PrefsValue> find(std::string_view key) override;
    bool deleteAll() override;
    std::vector<PrefsEntry> entries() override;

protected:
    bool beginBatch() override;
    bool commitBatch() override;
    void rollbackBatch() override;

private:
    using Values = std::map<std::string, PrefsValue, std::less<>>;

    Values values_;
    Values beforeBatch_;  // what a rollback restores
    const Log* log_ = nullptr;
};

}  // namespace ss
