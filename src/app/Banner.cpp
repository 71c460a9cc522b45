/*
 * Writes the story and controls as coloured terminal lines. printBanner passes each text with its
 * colour codes to one helper, which sends the codes, the text and a reset in that order.
 */
#include "app/Banner.h"

#include <initializer_list>

namespace {

// ANSI escape sequences: RED and BLUE set the background, WHITE and YELLOW the foreground, so one
// of each kind can be combined.
constexpr const char* RED = "\033[41m";
constexpr const char* BLUE = "\033[44m";
constexpr const char* WHITE = "\033[37m";
constexpr const char* YELLOW = "\033[93m";
constexpr const char* RESET = "\033[0m";
constexpr const char* RULE = "======================="; // 23 signs, as wide as the title block

// The codes add up on the terminal until the reset. Resetting before the line break keeps a
// background colour from spilling into the next line or into later output.
void line(std::ostream& out, std::initializer_list<const char*> codes, const char* text) {
    for (const char* code : codes) {
        out << code;
    }
    out << text << RESET << std::endl;
}

} // namespace

void printBanner(std::ostream& out) {
    line(out, {RED, WHITE}, RULE);
    line(out, {RED, WHITE}, "Orvalune");
    line(out, {RED, WHITE}, RULE);
    // Adjacent literals join into one string, so the story is a single line that the terminal
    // wraps.
    line(out, {YELLOW},
         "Behold, in this foreign, yet familiar world, you were summoned! Congratulations! God has "
         "chosen you for this. You've been chosen. This world offers power to you. Machines, "
         "exploration, F R I E N D S and the power to hold a full cubic meter of matter with "
         "your bare hands. However, in return, the world expects something from you: salvation. "
         "See that Orvalune? Remove it! But how? The world mumbles and their words fade away. No "
         "instructions were given. You have to figure it out yourself.");
    line(out, {BLUE, WHITE}, RULE);
    line(out, {RED, WHITE}, "Controls:");
    // The keys below are fixed text, not taken from the key bindings, so a change to a default key
    // has to be repeated here.
    line(out, {RED, WHITE}, "\tSelect block: 1,2,3,4,5,6,7 (only in creative)");
    line(out, {RED, WHITE},
         "\tMove: W,S,A,D, and jump with space. Look around by clicking to a screen position and "
         "holding it.");
    line(out, {RED, WHITE}, "\tPrint position: Z");
    line(out, {RED, WHITE}, "\tCreative mode toggle [CHEATING]: C");
    line(out, {RED, WHITE}, "\tClipping mode toggle: O");
    line(out, {RED, WHITE}, "\tBreak/Place held block: H");
    line(out, {RED, WHITE}, "\tWireframe toggle: Q");
    line(out, {RED, WHITE}, "\tGaussian curvature modify: Up/Down keys");
    line(out, {BLUE, WHITE}, RULE);
}
