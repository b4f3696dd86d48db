#pragma once

// A crash at any sync point of a write, made on purpose: a SQLite file system over the default
// one that counts the moments at which a write waits for the disk — every sync of a file and every
// synced delete (removing the journal is the commit in rollback-journal mode) — and ends the
// process at the chosen one, before that sync happens, as a kill or a power cut there would.
// Tests install it in a child process only; the game never sees it.

#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <new>
#include <stdexcept>

namespace ss::test {

class SyncFaultVfs {
public:
    // Ends the process with `exitCode` at sync point `dieAt` (1 = the first) once armed; 0 never.
    SyncFaultVfs(int dieAt, int exitCode) : dieAt_(dieAt), exitCode_(exitCode) {
        base_ = sqlite3_vfs_find(nullptr);
        if (base_ == nullptr) throw std::runtime_error("SQLite has no default file system");
        vfs_ = *base_;  // the default's other entry points do not depend on which VFS calls them
        vfs_.zName = "sync-fault";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.pAppData = this;
        vfs_.xOpen = &open;
        vfs_.xDelete = &remove;
        if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) throw std::runtime_error("cannot register the VFS");
    }
    ~SyncFaultVfs() { sqlite3_vfs_unregister(&vfs_); }
    SyncFaultVfs(const SyncFaultVfs&) = delete;
    SyncFaultVfs& operator=(const SyncFaultVfs&) = delete;

    // Sync points are counted from here on.
    void arm() { armed_ = true; }
    void disarm() { armed_ = false; }
    int syncPointsSeen() const { return seen_; }

private:
    struct File {
        sqlite3_file shim;
        SyncFaultVfs* owner;
        sqlite3_file* real;  // placed right after this header, in the space SQLite gave
    };

    static SyncFaultVfs& of(sqlite3_vfs* vfs) { return *static_cast<SyncFaultVfs*>(vfs->pAppData); }
    static File& of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* real(sqlite3_file* file) { return of(file).real; }

    void syncPoint() {
        if (!armed_) return;
        ++seen_;
        if (seen_ == dieAt_) ::_exit(exitCode_);
    }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        SyncFaultVfs& self = of(vfs);
        File& shim = of(file);
        shim.shim.pMethods = nullptr;
        shim.owner = &self;
        shim.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
        const int code = self.base_->xOpen(self.base_, name, shim.real, flags, outFlags);
        if (shim.real->pMethods != nullptr) shim.shim.pMethods = &methods;
        return code;
    }

    static int remove(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
        SyncFaultVfs& self = of(vfs);
        if (syncDirectory) self.syncPoint();
        return self.base_->xDelete(self.base_, name, syncDirectory);
    }

    static int sync(sqlite3_file* file, int flags) {
        of(file).owner->syncPoint();
        return real(file)->pMethods->xSync(real(file), flags);
    }

    // Everything else goes straight to the real file.
    static int close(sqlite3_file* file) { return real(file)->pMethods->xClose(real(file)); }
    static int read(sqlite3_file* file, void* out, int amount, sqlite3_int64 offset) {
        return real(file)->pMethods->xRead(real(file), out, amount, offset);
    }
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        return real(file)->pMethods->xWrite(real(file), data, amount, offset);
    }
    static int truncate(sqlite3_file* file, sqlite3_int64 size) {
        return real(file)->pMethods->xTruncate(real(file), size);
    }
    static int fileSize(sqlite3_file* file, sqlite3_int64* size) {
        return real(file)->pMethods->xFileSize(real(file), size);
    }
    static int lock(sqlite3_file* file, int level) { return real(file)->pMethods->xLock(real(file), level); }
    static int unlock(sqlite3_file* file, int level) { return real(file)->pMethods->xUnlock(real(file), level); }
    static int checkReservedLock(sqlite3_file* file, int* out) {
        return real(file)->pMethods->xCheckReservedLock(real(file), out);
    }
    static int fileControl(sqlite3_file* file, int op, void* arg) {
        return real(file)->pMethods->xFileControl(real(file), op, arg);
    }
    static int sectorSize(sqlite3_file* file) { return real(file)->pMethods->xSectorSize(real(file)); }
    static int deviceCharacteristics(sqlite3_file* file) {
        return real(file)->pMethods->xDeviceCharacteristics(real(file));
    }

    // Version 1: no shared memory and no memory mapping, which a rollback-journal store never
    // needs; SQLite then falls back to plain reads.
    static constexpr sqlite3_io_methods methods{1,
                                                &close,
                                                &read,
                                                &write,
                                                &truncate,
                                                &sync,
                                                &fileSize,
                                                &lock,
                                                &unlock,
                                                &checkReservedLock,
                                                &fileControl,
                                                &sectorSize,
                                                &deviceCharacteristics,
                                                nullptr,
                                                nullptr,
                                                nullptr,
                                                nullptr,
                                                nullptr,
                                                nullptr};

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    int dieAt_;
    int exitCode_;
    bool armed_ = false;
    int seen_ = 0;
};

}  // namespace ss::test
