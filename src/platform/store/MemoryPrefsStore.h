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

private:
    std::map<std::string, PrefsValue, std::less<>> values_;
    const Log* log_ = nullptr;
};

}  // namespace ss
