#pragma once

#include <cstdio>
#include <cstdlib>

// A broken invariant is a finding: abort, so libFuzzer keeps the input as a crash artifact.
inline void fuzzRequire(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz invariant violated: %s\n", what);
        std::abort();
    }
}
