# Debian packages the game and its tests need; sourced by play.sh and test.sh.
BUILD_PACKAGES=(build-essential cmake ninja-build freeglut3-dev libglew-dev libglm-dev libstb-dev
                libgl1-mesa-dri libx11-dev)
# desktop-file-utils checks the menu entry; dpkg-dev lets cpack work out the package's
# dependencies.
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick desktop-file-utils
               dpkg-dev)
# The sanitizer and fuzzing builds: clang, its sanitizer and libFuzzer runtimes, and the
# symbolizer that turns their reports into file and line.
SANITIZER_PACKAGES=(clang libclang-rt-14-dev llvm)
FUZZ_PACKAGES=("${SANITIZER_PACKAGES[@]}")
