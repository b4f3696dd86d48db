#pragma once

namespace ss {

class PrefsStore;

// A scoped batch of writes to one store that is kept as a whole or not at all: a purchase writes
// its price and its goods under one, so that a crash, a full disk or another process can never
// leave money paid for nothing or goods received for free.
//
// Opening one begins the batch; commit() keeps it; one that ends without commit() rolls back
// everything written under it. Writes under it return false once any of them failed, and the rest
// are skipped. Transactions nest: an inner one joins the outermost batch, its commit() only says
// whether the batch is still sound, and an inner one that ends uncommitted (or any failure in it)
// makes the outermost roll back too. Reads under a transaction see its writes; on the file-backed
// store they also see what other processes committed before it began, and no process can write
// in between, so a balance read under it is the balance the batch pays from.
class PrefsTransaction {
public:
    explicit PrefsTransaction(PrefsStore& store);
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

    // True when everything written in the batch is kept (the outermost one) or may still be (an
    // inner one). False, with the reason logged by the store and in its saveProblem(), when the
    // batch was rolled back or will be. Only the first call counts.
    bool commit();

private:
    PrefsStore& store_;
    bool outermost_;
    bool finished_ = false;
};

}  // namespace ss
