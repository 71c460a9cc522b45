# Run at every build (cmake -P): writes OUTPUT with the version and the commit of SOURCE_DIR,
# touching it only when they changed, so that a build without a new commit recompiles nothing.
set(commit unknown)
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                OUTPUT_VARIABLE head RESULT_VARIABLE failed ERROR_QUIET
                OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT failed)
    set(commit "${head}")
    execute_process(COMMAND git -C "${SOURCE_DIR}" diff --quiet HEAD --
                    RESULT_VARIABLE dirty ERROR_QUIET)
    if(dirty)
        string(APPEND commit "-dirty")
    endif()
endif()
set(text "// Written by cmake/BuildCommit.cmake.
#include \"app/Version.h\"

const char* const ORVALUNE_VERSION = \"${VERSION}\";
const char* const ORVALUNE_COMMIT = \"${commit}\";
")
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()
if(NOT "${old}" STREQUAL "${text}")
    file(WRITE "${OUTPUT}" "${text}")
endif()
