#!/usr/bin/env bash
# Installed like a desktop program: cmake --install into a scratch prefix puts the game, its
# assets, a valid menu entry, the icons and the manual page in place; the installed game,
# started from a directory with no assets and far from the source tree, runs on the installed
# assets and keeps its files in its --world; cpack -G DEB packs the same files.
# Arguments: <build dir> <wmclose binary> <source dir>.
build=$(realpath "$1")
prefix=$(mktemp -d "${TMPDIR:-/tmp}/orvalune-prefix.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || {
    cat "$prefix.log" >&2
    echo "cmake --install failed" >&2
    exit 1
}
rm -f "$prefix.log"

source "$(dirname "$0")/lib.sh"
e2e_init "$prefix/bin/orvalune" "$2" "$3"
trap 'e2e_cleanup; rm -rf "$prefix"' EXIT
rm "$E2E_SCRATCH/src/imports"
rmdir "$E2E_SCRATCH/src"

for file in bin/orvalune share/orvalune/shaders/chunk.vert share/orvalune/textures/atlas.png \
    share/applications/orvalune.desktop share/man/man6/orvalune.6 \
    share/icons/hicolor/16x16/apps/orvalune.png share/icons/hicolor/256x256/apps/orvalune.png; do
    [ -s "$prefix/$file" ] || e2e_fail "cmake --install left out $file"
done
[ ! -e "$prefix/share/orvalune/textures/icon-16.png" ] || e2e_fail "the icons went in with the textures"
desktop-file-validate "$prefix/share/applications/orvalune.desktop" ||
    e2e_fail "desktop-file-validate rejects the menu entry"
grep -q -x 'Exec=orvalune --user-world' "$prefix/share/applications/orvalune.desktop" ||
    e2e_fail "the menu entry does not start the game in its own world"
if command -v man >/dev/null; then
    man -l "$prefix/share/man/man6/orvalune.6" 2>&1 </dev/null | grep -q -- '--world' ||
        e2e_fail "the manual page does not render or names no --world"
fi

world="$E2E_SCRATCH/my world"
e2e_start --world "$world"
e2e_find_window
# By the end of loading the first chunks are in, and they are saved at the close.
e2e_wait_for 'Vivuzozove spawned!' 5 60
e2e_key F2
e2e_wait_for 'Screenshot saved: ' 1 10
e2e_close
e2e_expect_status 0
e2e_expect_stderr_clean 'playerdata.txt not found, using defaults'
[ -s "$world/playerdata.txt" ] || e2e_fail "no playerdata.txt in the --world directory"
compgen -G "$world/screenshots/*.png" >/dev/null || e2e_fail "no screenshot in the --world directory"
compgen -G "$world/saves/*.chunk" >/dev/null || e2e_fail "no chunk saved in the --world directory"
[ ! -e "$E2E_SCRATCH/saves" ] && [ ! -e "$E2E_SCRATCH/playerdata.txt" ] &&
    [ ! -e "$E2E_SCRATCH/screenshots" ] ||
    e2e_fail "the game wrote into its working directory, not its --world"

# The menu's way in: the world under $XDG_DATA_HOME, created on first start.
e2e_start --user-world
e2e_find_window
e2e_wait_for 'Machine recipe: ' 7 20
e2e_close
e2e_expect_status 0
[ -s "$XDG_DATA_HOME/orvalune/world/playerdata.txt" ] || e2e_fail "--user-world kept nothing in $XDG_DATA_HOME/orvalune/world"

deb="$E2E_SCRATCH/deb"
(cd "$build" && cpack -G DEB -B "$deb") >"$E2E_SCRATCH/cpack.log" 2>&1 ||
    e2e_fail "cpack -G DEB failed: $(tail -n 5 "$E2E_SCRATCH/cpack.log")"
package=$(compgen -G "$deb/*.deb" | head -n 1)
[ -n "$package" ] || e2e_fail "cpack made no .deb"
contents=$(dpkg-deb -c "$package")
for file in ./usr/bin/orvalune ./usr/share/orvalune/shaders/chunk.vert \
    ./usr/share/applications/orvalune.desktop ./usr/share/icons/hicolor/48x48/apps/orvalune.png \
    ./usr/share/man/man6/orvalune.6; do
    grep -q -F " $file" <<<"$contents" || e2e_fail "the package lacks $file"
done
grep -q '^ Depends: .*libglut' <<<"$(dpkg-deb -I "$package")" ||
    e2e_fail "the package does not depend on GLUT: $(dpkg-deb -I "$package" | grep Depends)"
e2e_pass
