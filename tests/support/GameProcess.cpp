/*
 * Runs the game binary as a child process and collects its exit code and output. The constructor
 * makes a unique temporary folder; run() forks, sends the child's standard output and error to
 * files there, waits and reads them back; the destructor deletes the folder. If the folder could
 * not be made, its path stays empty and run() returns a default Run with exit code -1.
 */
#include "support/GameProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace ss::test {
namespace {

namespace fs = std::filesystem;

const fs::path kBinary = fs::path(SLIPSTREAM_BINARY_DIR) / "slipstream";

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

GameProcess::GameProcess() {
    std::string pattern = (fs::temp_directory_path() / "slipstream-game-XXXXXX").string();
    // mkdtemp writes the final name over the X characters in pattern itself.
    if (::mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
}

GameProcess::~GameProcess() {
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

GameProcess::Run GameProcess::run(std::vector<std::string> arguments) const {
    if (folder_.empty()) return {};
    fs::create_directories(folder_ / "profile");
    arguments.insert(arguments.begin(), {kBinary.string(), "--profile-dir", (folder_ / "profile").string()});
    const fs::path out = folder_ / "stdout.txt";
    const fs::path err = folder_ / "stderr.txt";
    // Everything the child needs is made before the fork: it only changes folder, opens and execs.
    std::vector<char*> argv;
    // argv points into these strings, so the vector must not change from here until the exec.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Exit code 126 means the child's set-up failed, 127 that the exec did. _exit skips the
        // exit handlers and stream buffers copied from the parent.
        if (::chdir(folder_.c_str()) != 0) ::_exit(126);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFd < 0 || errFd < 0 || ::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0) ::_exit(126);
        ::execv(kBinary.c_str(), argv.data());
        ::_exit(127);
    }
    Run run;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = contents(out);
    run.err = contents(err);
    return run;
}

std::filesystem::path GameProcess::scenario(std::string_view name) {
    return fs::path(SLIPSTREAM_SOURCE_DIR) / "tests" / "scenarios" / name;
}

}  // namespace ss::test
