#include "platform/store/PrefsTransaction.h"

#include "platform/store/PrefsStore.h"

namespace ss {

PrefsTransaction::PrefsTransaction(PrefsStore& store) : store_(store), outermost_(store.batchDepth_ == 0) {
    ++store_.batchDepth_;
    if (!outermost_) return;
    store_.batchFailed_ = false;
    if (!store_.beginBatch()) store_.batchFailed_ = true;
}

PrefsTransaction::~PrefsTransaction() {
    if (!finished_) {
        store_.batchFailed_ = true;
        commit();
    }
}

bool PrefsTransaction::commit() {
    if (finished_) return !store_.batchFailed_;
    finished_ = true;
    --store_.batchDepth_;
    if (!outermost_) return !store_.batchFailed_;
    // beginBatch() and the failed write recorded their own problem; an abandoned batch is no
    // failure to save.
    if (store_.batchFailed_) {
        store_.rollbackBatch();
        return false;
    }
    return store_.commitBatch();
}

}  // namespace ss
