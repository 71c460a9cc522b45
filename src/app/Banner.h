#pragma once

#include <ostream>

// The story and the control help, printed once before the window opens. Each line is flushed.
void printBanner(std::ostream& out);
