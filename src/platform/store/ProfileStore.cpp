/*
 * Picks the backend once, at opening: the file store if it opens, otherwise a memory store behind
 * the same interface.
 */
#include "platform/store/ProfileStore.h"

#include "platform/core/Log.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/SqlitePrefsStore.h"

#include <utility>

namespace ss {

std::unique_ptr<PrefsStore> openProfileStore(const std::filesystem::path& dir, const Log& log,
                                             std::function<void()> committed) {
    if (std::unique_ptr<SqlitePrefsStore> store = SqlitePrefsStore::open(dir, log, SqlitePrefsStore::briefLockWait)) {
        // Attached only to the file store; on the fallback path the callback is dropped and never
        // called.
        store->whenCommitted(std::move(committed));
        return store;
    }
    log.error("prefs: playing without saved progress: nothing from this run will be kept in {}", dir.string());
    return std::make_unique<MemoryPrefsStore>(log);
}

}  // namespace ss
