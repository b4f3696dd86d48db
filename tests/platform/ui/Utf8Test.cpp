#include "platform/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace ss::testing {
namespace {

TEST(Utf8Test, ValidityFollowsTheEncodingRules) {
    const struct {
        std::string_view text;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ascii", true},
        {"1.200\u00A0€ \U0001F3C1", true},  // two, three and four bytes
        {"\xEF\xBF\xBD", true},             // a real U+FFFD is text like any other
        {"\xF4\x8F\xBF\xBF", true},         // U+10FFFF, the last code point
        {"a\x80", false},                   // a stray continuation byte
        {"\xC0\xAF", false},                // an overlong slash
        {"\xE2\x82", false},                // a truncated euro sign
        {"\xED\xA0\x80", false},            // an encoded surrogate
        {"\xF4\x90\x80\x80", false},        // beyond U+10FFFF
        {"\xFF", false},                    // never a lead byte
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(isValidUtf8(text), valid) << ::testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace ss::testing
