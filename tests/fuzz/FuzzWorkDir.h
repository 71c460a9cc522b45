#pragma once

// Moves the process into a fresh private directory under $TMPDIR (or /tmp), so the files a target
// writes (saves/, playerdata.txt) never land in the caller's directory; the directory is removed
// at a normal exit. Call once, from LLVMFuzzerInitialize: libFuzzer has already taken its corpus
// and artifact paths as given, so those must be absolute.
void enterFuzzWorkDir();
