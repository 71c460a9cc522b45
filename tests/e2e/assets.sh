#!/usr/bin/env bash
# Assets found from anywhere, and clear start-up errors: started from a directory without
# src/imports the game takes the source tree's and still saves where it was started; with a
# shader or a texture missing from the working directory's src/imports it says which, in one
# line, and ends with status 1.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# The scratch directory holds no src/imports of its own.
rm "$E2E_SCRATCH/src/imports"
rmdir "$E2E_SCRATCH/src"
e2e_start
e2e_find_window
e2e_wait_for 'Vivuzozove spawned!' 5 60
e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean 'playerdata.txt not found, using defaults'
[ -s "$E2E_SCRATCH/playerdata.txt" ] || e2e_fail "no playerdata.txt in the working directory"
compgen -G "$E2E_SCRATCH/saves/*.chunk" >/dev/null || e2e_fail "no chunk saved in the working directory"
[ ! -e "$E2E_SOURCE/src/imports/saves" ] || e2e_fail "saves went to the source tree"

# A copy of the assets with one file taken out: the game names it and stops before its window.
for missing in shaders/chunk.vert textures/atlas.png; do
    rm -rf "$E2E_SCRATCH/src"
    mkdir -p "$E2E_SCRATCH/src"
    cp -r "$E2E_SOURCE/src/imports" "$E2E_SCRATCH/src/imports"
    rm "$E2E_SCRATCH/src/imports/$missing"
    e2e_start
    e2e_wait_exit 20
    e2e_expect_status 1
    case $missing in
    shaders/*) expected="Failed to load file: ./src/imports/$missing: No such file or directory" ;;
    *) expected="Failed to load texture: ./src/imports/$missing: No such file or directory" ;;
    esac
    [ "$(cat "$E2E_ERR")" = "$expected" ] ||
        e2e_fail "with $missing removed standard error says: $(cat "$E2E_ERR")"
done

# A file that is there but no image: the decoder's reason.
printf 'not a png' >"$E2E_SCRATCH/src/imports/textures/atlas.png"
e2e_start
e2e_wait_exit 20
e2e_expect_status 1
[[ "$(cat "$E2E_ERR")" == "Failed to load texture: ./src/imports/textures/atlas.png: "?* ]] &&
    [ "$(wc -l <"$E2E_ERR")" -eq 1 ] || e2e_fail "a broken atlas gives: $(cat "$E2E_ERR")"
e2e_pass
