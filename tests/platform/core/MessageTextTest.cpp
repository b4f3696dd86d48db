/*
 * Checks how text is made printable for messages: control bytes become escapes, and long text is
 * cut with its full byte length added.
 */
#include "platform/core/MessageText.h"

#include <gtest/gtest.h>

#include <string>

namespace ss {
namespace {

TEST(MessageText, ControlBytesBecomeEscapes) {
    EXPECT_EQ(MessageText::printable("red\x1b[31m\tbell\a\r\n\x7f \\n"), "red\\x1b[31m\\tbell\\x07\\r\\n\\x7f \\n");
    EXPECT_EQ(MessageText::escaped("a\\b\n"), "a\\\\b\\n");
}

TEST(MessageText, AnExcerptIsCutAfterItsCharactersWithTheFullLength) {
    EXPECT_EQ(MessageText::excerpt(std::string(80, 'k')), std::string(80, 'k'));
    EXPECT_EQ(MessageText::excerpt(std::string(10'000'000, 'k')), std::string(80, 'k') + "… (10000000 bytes)");
    EXPECT_EQ(MessageText::excerpt("abc\x1b", 3), "abc… (4 bytes)");
    // The limit counts source characters: two fit in 3, though the escape makes five on output.
    EXPECT_EQ(MessageText::excerpt("a\x1b", 3), "a\\x1b");
}

TEST(MessageText, AnExcerptNeverSplitsAUtf8Character) {
    // Each € is three bytes, so 4 x 3 = 12.
    EXPECT_EQ(MessageText::excerpt("€€€€", 2), "€€… (12 bytes)");
    EXPECT_EQ(MessageText::excerpt("a°b", 2), "a°… (4 bytes)");
}

}  // namespace
}  // namespace ss
