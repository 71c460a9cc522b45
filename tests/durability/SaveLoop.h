#pragma once

// The kill test's victim, run in a forked child: starts like the game (a World, which clears the
// temporaries of the last killed run), then saves the chunks over and over until it is killed.
// Round r gives chunk i the contents roundContents(i, r), from firstRound on; a READY report and
// then one SaveReport per completed save go to reportFd.
[[noreturn]] void saveUntilKilled(long firstRound, int reportFd);
