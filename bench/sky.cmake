# sky benchmarks: the black-hole ray march at the game's window size (needs a display).
orvalune_add_bench(bench_sky
    sky/HoleRenderBench.cpp
    sky/HoleViews.cpp
)
target_compile_definitions(bench_sky PRIVATE ORVALUNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
