#!/usr/bin/env bash
# The command line answers like a command-line program's: --help and --version print and end
# with status 0 before any window (there is no display here to open one on), a wrong option
# ends with one line, the usage and status 2. None of them writes a settings file.
# Arguments: <game binary> <project version>.
set -u
game=$1
version=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/orvalune-cli.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data"
unset DISPLAY
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# run ARGS...: sets status, out and err.
run() {
    (cd "$scratch" && "$game" "$@") >"$scratch/out" 2>"$scratch/err"
    status=$?
    out=$(<"$scratch/out")
    err=$(<"$scratch/err")
}

run --help
[ "$status" = 0 ] || fail "--help ended with $status: $err"
[ -z "$err" ] || fail "--help wrote to standard error: $err"
for text in "Usage: orvalune [options]" "--world DIR" "--config FILE" "--set KEY=VALUE" \
    "f11       full screen on or off" "$scratch/config/orvalune/settings.conf"; do
    [[ $out == *"$text"* ]] || fail "--help does not say '$text'"
done

run --version
[ "$status" = 0 ] || fail "--version ended with $status: $err"
[[ $out =~ ^Orvalune\ ${version//./\\.}\ \(commit\ [0-9a-f]{12}(-dirty)?\)$ ]] ||
    [[ $out == "Orvalune $version (commit unknown)" ]] || fail "--version says '$out'"

for wrong in "--fly" "--world" "--set fov" "-display :0"; do
    # shellcheck disable=SC2086
    run $wrong
    [ "$status" = 2 ] || fail "'$wrong' ended with $status, not 2"
    [ -z "$out" ] || fail "'$wrong' wrote to standard output: $out"
    first=$(head -n 1 <<<"$err")
    [[ $first == "orvalune: "* ]] || fail "'$wrong' says first: $first"
    [ "$(sed -n 3p <<<"$err")" = "Usage: orvalune [options]" ] || fail "'$wrong' gives no usage: $err"
done

[ ! -e "$scratch/config" ] || fail "a run that did not start the game wrote the settings file"
echo PASS
