# frame benchmark: the game's frame loop under Xvfb, standing and flying (needs a display).
orvalune_add_bench(bench_frame frame/FrameBench.cpp)
target_link_libraries(bench_frame PRIVATE orvalune_bench_support)
target_compile_definitions(bench_frame PRIVATE ORVALUNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
