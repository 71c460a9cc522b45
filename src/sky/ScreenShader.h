#pragma once

// The trivial program that lays the hole's texture over the window.
extern const char* const SCREEN_VERTEX_SOURCE;
extern const char* const SCREEN_FRAGMENT_SOURCE;
