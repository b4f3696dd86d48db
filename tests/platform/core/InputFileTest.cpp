/*
 * Checks that InputFile reads regular files whole and turns down missing, special and oversized
 * ones with one fixed reason. Each test works in its own temporary folder, which the fixture makes
 * and removes. The refusals are a table: make() builds the path a row names, and the parameterised
 * test compares failure, problem and text.
 */
#include "platform/core/InputFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace ss {
namespace {

namespace fs = std::filesystem;

class InputFileTest : public ::testing::Test {
protected:
    InputFileTest() {
        // mkdtemp writes the final name over the X's in place, so it needs a mutable string and
        // not a path.
        std::string pattern = (fs::temp_directory_path() / "slipstream-input-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    ~InputFileTest() override {
        // The error_code overload reports filesystem errors without throwing; an exception leaving
        // a destructor would end the program.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // A file of `size` bytes that takes no disk space (a hole).
    fs::path sparseFile(std::uintmax_t size) const {
        const fs::path file = dir_ / "huge.toml";
        // resize_file needs an existing file, so an empty one is made first.
        std::ofstream{file};
        fs::resize_file(file, size);
        return file;
    }

    fs::path dir_;
};

TEST_F(InputFileTest, ReadsARegularFileWhole) {
    std::ofstream(dir_ / "a.script", std::ios::binary) << "wait 1\n";
    const InputFile::Result read = InputFile::read(dir_ / "a.script");
    EXPECT_EQ(read.failure, InputFile::Failure::None);
    EXPECT_EQ(read.text, "wait 1\n");
    EXPECT_EQ(InputFile::problemWith(dir_ / "a.script"), "");
}

TEST_F(InputFileTest, AFileAtTheLimitIsRead) {
    // The limit itself is allowed: 4 MiB is 4194304 bytes, and the tooLarge row below is refused
    // for one byte more.
    const InputFile::Result read = InputFile::read(sparseFile(InputFile::kMaxBytes));
    EXPECT_EQ(read.failure, InputFile::Failure::None);
    EXPECT_EQ(read.text.size(), InputFile::kMaxBytes);
}

struct Refusal {
    const char* what;
    InputFile::Failure failure;
    const char* problem;
};

class InputFileRefuses : public InputFileTest, public ::testing::WithParamInterface<Refusal> {
protected:
    fs::path make(std::string_view what) const {
        if (what == "missing") return dir_ / "missing.toml";
        if (what == "folder") return dir_;
        if (what == "device") return "/dev/zero";
        if (what == "tooLarge") return sparseFile(InputFile::kMaxBytes + 1);
        const fs::path fifo = dir_ / "fifo.toml";  // nobody writes to it: opening it must not wait
        if (::mkfifo(fifo.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
        return fifo;
    }
};

TEST_P(InputFileRefuses, WithOneReasonAndNoWait) {
    const fs::path path = make(GetParam().what);
    const InputFile::Result read = InputFile::read(path);
    EXPECT_EQ(read.failure, GetParam().failure);
    EXPECT_EQ(read.problem, GetParam().problem);
    EXPECT_EQ(read.text, "");
    // problemWith reports nothing for a path that does not exist yet, as the last test shows, so
    // the missing row is left out here.
    if (GetParam().failure != InputFile::Failure::Unopenable) {
        EXPECT_EQ(InputFile::problemWith(path), GetParam().problem);
    }
}

// Each row's name also becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Hostile, InputFileRefuses,
    ::testing::Values(Refusal{"missing", InputFile::Failure::Unopenable, "No such file or directory"},
                      Refusal{"folder", InputFile::Failure::Folder, "it is a folder"},
                      Refusal{"device", InputFile::Failure::Unfit, "it is a device"},
                      Refusal{"fifo", InputFile::Failure::Unfit, "it is a FIFO"},
                      Refusal{"tooLarge", InputFile::Failure::Unfit, "larger than the 4 MiB a file may have"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

TEST_F(InputFileTest, AMissingFileIsNoProblemBeforeItIsMade) {
    EXPECT_EQ(InputFile::problemWith(dir_ / "prefs.sqlite"), "");
}

}  // namespace
}  // namespace ss
