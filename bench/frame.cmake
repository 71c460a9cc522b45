# frame benchmark: the game's frame loop under Xvfb, at the hardest view of every biome and in
# flight (needs a display).
orvalune_add_bench(bench_frame frame/FrameBench.cpp frame/FrameTimes.cpp)
target_link_libraries(bench_frame PRIVATE orvalune_bench_support orvalune_views)
target_compile_definitions(bench_frame PRIVATE ORVALUNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
