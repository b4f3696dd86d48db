#pragma once

// Helpers shared by the store tests: a private temporary directory, a log that keeps its lines,
// SQL on a store file, and running a piece of code in a child process.

#include "platform/core/Log.h"

#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace ss::test {

class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "slipstream-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct CapturedLog {
    struct Line {
        Log::Level level;
        std::string text;
    };

    CapturedLog() {
        log.setLevel(Log::Level::Debug);
        log.setSink([this](Log::Level level, std::string_view text) { lines.push_back({level, std::string(text)}); });
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    std::vector<std::string> at(Log::Level level) const {
        std::vector<std::string> result;
        for (const Line& line : lines) {
            if (line.level == level) result.push_back(line.text);
        }
        return result;
    }

    Log log;
    std::vector<Line> lines;
};

// Runs SQL on a store file behind the game's back, as a tool or another program would: the rows'
// values run together, or SQLite's message when it fails.
inline std::string runSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    std::string result;
    auto collect = [](void* out, int columns, char** values, char**) {
        for (int i = 0; i < columns; ++i) *static_cast<std::string*>(out) += values[i] ? values[i] : "NULL";
        return 0;
    };
    if (sqlite3_exec(db, sql.c_str(), collect, &result, nullptr) != SQLITE_OK) result = sqlite3_errmsg(db);
    sqlite3_close(db);
    return result;
}

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Forks; the child runs `body` and exits with its result (99 when it throws).
inline pid_t startChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    return pid;
}

// The child's exit code, or 128 + signal number when it was killed.
inline int waitForChild(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Holds forked children until the parent opens it, so that they start their work together.
class StartingGate {
public:
    StartingGate() {
        if (::pipe(fds_) != 0) throw std::runtime_error("pipe failed");
    }
    ~StartingGate() { open(); }
    StartingGate(const StartingGate&) = delete;
    StartingGate& operator=(const StartingGate&) = delete;

    // In a child: returns once the parent has opened the gate.
    void wait() {
        closeEnd(fds_[1]);
        char ignored = 0;
        while (::read(fds_[0], &ignored, 1) < 0 && errno == EINTR) {
        }
    }
    // In the parent, after forking every child.
    void open() {
        closeEnd(fds_[0]);
        closeEnd(fds_[1]);
    }

private:
    static void closeEnd(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }

    int fds_[2] = {-1, -1};
};

// Root ignores file permissions; dropping the capabilities that allow it makes a read-only
// directory read-only for this process too. For a child process: there is no way back.
inline bool dropPermissionOverrides() {
    if (::geteuid() != 0) return true;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    return ::syscall(SYS_capset, &header, data) == 0;
}

inline int runInChild(const std::function<int()>& body) { return waitForChild(startChild(body)); }

}  // namespace ss::test
