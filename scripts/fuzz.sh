#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer (the
# game's own code instrumented too) and runs each for FUZZ_SECONDS from a scratch copy of its
# committed seed corpus. Crash, leak and sanitizer inputs go to <build>/artifacts/<target>/.
# Exits non-zero if any target found something.
#   FUZZ_SECONDS    seconds per target (default 60)
#   FUZZ_BUILD_DIR  build directory (default build/fuzz)
#   FUZZ_CONFIGURE  0: use FUZZ_BUILD_DIR as it is configured
#   FUZZ_TARGETS    targets to run (default all three)
#   FUZZ_FLAGS      extra libFuzzer flags, e.g. "-jobs=4" or "-dict=..."
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
source scripts/packages.sh
scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"

seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD_DIR:-build/fuzz}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
targets=(${FUZZ_TARGETS:-chunk_file_fuzzer player_file_fuzzer greedy_merge_fuzzer})

# FUZZ_CONFIGURE=0 takes the build directory as it is: scripts/sanitize.sh leaves one with the
# targets configured (and built) for the test command.
if [ "${FUZZ_CONFIGURE:-1}" != 0 ]; then
    flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
    flags+=" -fno-omit-frame-pointer -g -O1"
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DORVALUNE_FUZZ=ON -DORVALUNE_TESTS=OFF -DORVALUNE_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target "${targets[@]}"

# Each target runs in its own scratch directory; the committed corpus is only read.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

# The targets run side by side: on a small machine each gets a share of it for the same time.
reports="ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|runtime error:"
pids=()
for target in "${targets[@]}"; do
    corpus="$scratch/$target/corpus"
    artifacts="$build/artifacts/$target"
    mkdir -p "$corpus" "$artifacts"
    cp tests/fuzz/corpus/"$target"/* "$corpus"/
    echo "== $target: ${seconds} s"
    # One input taking 30 s is a hang, not a slow input (the slowest take milliseconds).
    (cd "$scratch/$target" && exec "$build/tests/fuzz/$target" -max_total_time="$seconds" \
        -timeout=30 -print_final_stats=1 -artifact_prefix="$artifacts/" ${FUZZ_FLAGS:-} \
        "$corpus") >"$scratch/$target/log" 2>&1 &
    pids+=($!)
done

failed=()
summary=()
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    log="$scratch/$target/log"
    status=0
    wait "${pids[$i]}" || status=$?
    # A report that somehow did not end the run still counts.
    if [ "$status" -eq 0 ] && grep -qE "$reports" "$log"; then
        status=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        failed+=("$target")
        summary+=("$target: FAILED (exit $status) after ${runs:-?} executions; see $build/artifacts/$target")
    else
        summary+=("$target: ${runs:-?} executions in ${seconds} s, no findings")
    fi
done

echo "== fuzz summary"
printf '%s\n' "${summary[@]}"
if [ "${#failed[@]}" -ne 0 ]; then
    exit 1
fi
