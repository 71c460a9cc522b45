#pragma once

// Prints every registered recipe to standard output, grouped by trigger id in ascending order,
// each between two white-on-red rules. Main thread only, during start-up.
void printRecipeListing();
