/*
 * Prints with ANSI colour codes, resetting them after the text so that later output keeps the
 * terminal's normal colours.
 */
#include "characters/ConsoleText.h"

void printSeparator(std::ostream& out) {
    out << "\033[44m"
        << "\033[37m"
        << "======================="
        << "\033[0m" << std::endl;
}

void printBlockMessage(std::ostream& out, std::string_view text) {
    out << std::endl
        << "\033[41m"
        << "\033[37m" << text << "\033[0m" << std::endl
        << std::endl;
}
