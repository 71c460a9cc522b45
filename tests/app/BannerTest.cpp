/*
 * Pins down the start-up banner's text and colour codes by printing it to a string stream. The
 * beginning and the end are compared byte for byte, while one phrase is only searched for.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Banner.h"

TEST(Banner, BytesAreExact) {
    std::ostringstream out;
    printBanner(out);
    const std::string text = out.str();

    const std::string redWhite = "\x1b[41m\x1b[37m";
    const std::string blueWhite = "\x1b[44m\x1b[37m";
    const std::string reset = "\x1b[0m\n";
    // Parentheses matter: braces would build a two-character string instead of 23 equals signs.
    const std::string rule(23, '=');
    std::string expected = redWhite + rule + reset + redWhite + "Orvalune" + reset + redWhite +
                           rule + reset + "\x1b[93m" +
                           "Behold, in this foreign, yet familiar world";
    // If the text is shorter, substr returns what there is and the comparison fails.
    ASSERT_EQ(text.substr(0, expected.size()), expected);

    const std::string tail =
        "You have to figure it out yourself." + reset + blueWhite + rule + reset + redWhite +
        "Controls:" + reset + redWhite + "\tSelect block: 1,2,3,4,5,6,7 (only in creative)" +
        reset + redWhite +
        "\tMove: W,S,A,D, and jump with space. Look around by clicking to a screen position and "
        "holding it." +
        reset + redWhite + "\tPrint position: Z" + reset + redWhite +
        "\tCreative mode toggle [CHEATING]: C" + reset + redWhite + "\tClipping mode toggle: O" +
        reset + redWhite + "\tBreak/Place held block: H" + reset + redWhite +
        "\tWireframe toggle: Q" + reset + redWhite + "\tGaussian curvature modify: Up/Down keys" +
        reset + blueWhite + rule + reset;
    // Must stop the test here: with a shorter text the subtraction below would wrap around and
    // substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_NE(text.find("F R I E N D S and the power to hold a full cubic meter of matter"),
              std::string::npos);
}
