#pragma once

#include <iostream>
#include <sstream>
#include <string>

// Collects what the game prints on standard output (machine messages, the recipe listing) while
// it lives, so the soak's log stays readable and can count the messages instead. Main thread
// only: nothing on the worker writes to standard output.
class CoutCapture {
  public:
    CoutCapture() : previous(std::cout.rdbuf(captured.rdbuf())) {}
    ~CoutCapture() { std::cout.rdbuf(previous); }
    CoutCapture(const CoutCapture&) = delete;
    CoutCapture& operator=(const CoutCapture&) = delete;

    std::size_t count(const std::string& text) const {
        const std::string all = captured.str();
        std::size_t found = 0;
        for (auto at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
            ++found;
        }
        return found;
    }

  private:
    std::ostringstream captured;
    std::streambuf* previous;
};
