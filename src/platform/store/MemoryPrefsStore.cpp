/*
 * Keeps the values in a sorted map and makes a batch undoable by copying the whole map when it
 * begins. Writes change the live map at once, so reads inside a batch see them; a commit drops the
 * copy and a rollback puts it back.
 */
#include "platform/store/MemoryPrefsStore.h"

#include "platform/core/Log.h"

namespace ss {

bool MemoryPrefsStore::set(std::string_view key, PrefsValue value) {
    if (!isStorable(value)) {
        if (log_) log_->error("prefs: refused to store NaN for key '{}'", key);
        // From here on the batch's writes are skipped, and its end rolls back those already made.
        if (inBatch()) failBatch();
        return false;
    }
    if (batchFailed()) return false;
    values_.insert_or_assign(std::string(key), std::move(value));
    return true;
}

std::optional<PrefsValue> MemoryPrefsStore::find(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool MemoryPrefsStore::deleteAll() {
    if (batchFailed()) return false;
    values_.clear();
    return true;
}

std::vector<PrefsEntry> MemoryPrefsStore::entries() {
    std::vector<PrefsEntry> result;
    result.reserve(values_.size());
    for (const auto& [key, value] : values_) result.push_back({key, value});
    return result;
}

bool MemoryPrefsStore::beginBatch() {
    beforeBatch_ = values_;
    return true;
}

bool MemoryPrefsStore::commitBatch() {
    beforeBatch_.clear();
    recordSave(SaveProblem::None);
    return true;
}

void MemoryPrefsStore::rollbackBatch() {
    values_ = std::move(beforeBatch_);
    beforeBatch_.clear();
}

}  // namespace ss
