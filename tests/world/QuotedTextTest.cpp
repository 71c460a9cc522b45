/*
 * Checks that quotedValue wraps a value in double quotes and cuts it after sixty characters,
 * counting UTF-8 characters rather than bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "world/QuotedText.h"

TEST(QuotedValue, LongValuesAreCutAtSixtyCharactersNeverInsideOne) {
    const std::string e = "\xc3\xa9"; // é, two bytes
    std::string sixtyAccents;
    for (int i = 0; i < 60; ++i) {
        sixtyAccents += e;
    }
    // The ellipsis stands inside the closing quote and appears only when something was cut: sixty
    // accents take 120 bytes yet stay whole, while a sixty-first character of either width is
    // dropped.
    const struct {
        const char* name;
        std::string value;
        std::string quoted;
    } cases[] = {
        {"empty", "", "\"\""},
        {"short", "ten", "\"ten\""},
        {"sixty", std::string(60, 'x'), "\"" + std::string(60, 'x') + "\""},
        {"sixty-one", std::string(61, 'x'), "\"" + std::string(60, 'x') + "…\""},
        {"five megabytes", std::string(5'000'000, 'x'), "\"" + std::string(60, 'x') + "…\""},
        {"two-byte character as the sixtieth", std::string(59, 'x') + e + "z",
         "\"" + std::string(59, 'x') + e + "…\""},
        {"sixty two-byte characters", sixtyAccents, "\"" + sixtyAccents + "\""},
        {"sixty-one two-byte characters", sixtyAccents + e, "\"" + sixtyAccents + "…\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(quotedValue(c.value), c.quoted);
    }
}
