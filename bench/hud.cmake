# heads-up display benchmark: its draw per frame at 800 x 600 (needs a display).
orvalune_add_bench(bench_hud hud/HudBench.cpp)
target_link_libraries(bench_hud PRIVATE orvalune_bench_support)
# The window's off-screen stand-in, shared with the tests (header-only).
target_include_directories(bench_hud PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
