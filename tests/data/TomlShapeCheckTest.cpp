// Hostile content texts the TOML parser must never see: each is refused with a line before it
// reaches toml::parse (a dotted key of 40,000 parts overflowed its stack).
#include "data/ContentError.h"
#include "data/ContentFixture.h"
#include "data/ContentLoader.h"
#include "data/TomlShapeCheck.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace ss {
namespace {

using ::testing::StartsWith;

// Joins `times` copies of `part`; zero copies give an empty text. The room is reserved up front
// because some cases ask for 40,000 copies.
std::string repeated(std::string_view part, std::size_t times) {
    std::string text;
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

struct DeepText {
    // Stands for the case in failure output, where the text itself could run to 80,000 characters.
    const char* what;
    std::string text;
    std::string message;  // the whole first line of the error
};

// GoogleTest finds this by argument type; without it a failure would print the raw bytes of the
// struct.
void PrintTo(const DeepText& deep, std::ostream* out) { *out << deep.what; }

class DeepContentIsRefused : public ::testing::TestWithParam<DeepText> {};

// Goes through the whole loader, not just the shape check, and compares the complete message, so
// an error worded by the parser would not pass.
TEST_P(DeepContentIsRefused, BeforeTheParserSeesIt) {
    try {
        (void)ContentLoader::loadText(GetParam().text, "deep.toml");
        FAIL() << "expected a ContentError";
    } catch (const ContentError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

const std::string kParts = "deep.toml:2: a dotted key has more than 32 parts";
const std::string kNesting = "deep.toml:2: arrays, inline tables and table headers nest deeper than 32 levels";

INSTANTIATE_TEST_SUITE_P(
    Hostile, DeepContentIsRefused,
    ::testing::Values(
        DeepText{"key of 40,000 parts", "# deep\nx" + repeated(".a", 40'000) + " = 1\n", kParts},
        DeepText{"key of 33 parts", "\nx" + repeated(".a", 32) + " = 1\n", kParts},
        DeepText{"quoted parts", "\n\"x\"" + repeated(".'a'", 40'000) + " = 1\n", kParts},
        DeepText{"table header", "\n[x" + repeated(" . a", 40'000) + "]\n", kParts},
        DeepText{"key in an inline table", "\nv = {x" + repeated(".a", 40'000) + " = 1}\n", kParts},
        DeepText{"nested arrays", "\nv = " + repeated("[", 40'000) + repeated("]", 40'000) + "\n", kNesting},
        DeepText{"nested inline tables", "\nv = " + repeated("{a=", 33) + "1" + repeated("}", 33) + "\n", kNesting},
        DeepText{"after a multi-line string", "s = \"\"\"a.b.c\n\"\"\"\"\nv = " + repeated("[", 40) + "\n",
                 "deep.toml:3: arrays, inline tables and table headers nest deeper than 32 levels"}));

TEST(TomlShapeCheck, LeavesStringsCommentsAndNumbersAlone) {
    // Every line holds something that would break a limit if it were counted wrongly, or sits
    // exactly on one. In f the backslash escapes the third quote in a row, so the string stays
    // open and its 100 dots are text. The 33 decimal points in g are not key parts. h nests 32
    // deep and the last key has 32 parts, both still allowed.
    const std::string text =
        "# " + repeated("[a.", 100) + "\n" + "a.b.c = \"" + repeated("[.", 100) + "\"\n" + "d = '" +
        repeated("{.", 100) + "'\n" + "e = '''\n" + repeated("[.", 100) + "\n'''\n" + "f = \"\"\"\\\"\"\"" +
        repeated(".", 100) + "\"\"\"\n" +
        "g = [1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 11.5, 12.5, 13.5, 14.5, 15.5, 16.5, 17.5,\n"
        "     18.5, 19.5, 20.5, 21.5, 22.5, 23.5, 24.5, 25.5, 26.5, 27.5, 28.5, 29.5, 30.5, 31.5, 32.5, 33.5]\n" +
        "h = " + repeated("[", 32) + repeated("]", 32) + "\n" + "x" + repeated(".a", 31) + " = 1\n";
    EXPECT_NO_THROW(TomlShapeCheck::require(text, "fine.toml"));
}

TEST(TomlShapeCheck, PassesTheContentFiles) {
    // The first file meets the check alone, the second the check and the parser behind it.
    EXPECT_NO_THROW(TomlShapeCheck::require(test::kValidContent, "fixture.toml"));
    EXPECT_NO_THROW((void)ContentLoader::loadFile(test::shippedContentFile()));
}

TEST(ContentLoader, CutsALongUnknownFieldInItsMessage) {
    const std::string key(10'000'000, 'k');
    const std::string content = test::editedContent("playerName", "playerName = \"Player\"\n" + key + " = 1");
    try {
        (void)ContentLoader::loadText(content, "fixture.toml");
        FAIL() << "expected a ContentError";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), StartsWith("fixture.toml:3: PlayableVehicles." + std::string(80, 'k') +
                                             "… (10000000 bytes): unknown field"));
        // StartsWith would accept anything after the expected beginning; the size limit makes sure
        // the ten million bytes do not follow it.
        EXPECT_LT(std::string(error.what()).size(), 200u);
    }
}

}  // namespace
}  // namespace ss
