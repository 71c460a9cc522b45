# world benchmarks.
orvalune_add_bench(bench_streaming StreamingBench.cpp)
target_link_libraries(bench_streaming PRIVATE orvalune_bench_support)
orvalune_add_bench(bench_generate GenerateBench.cpp)
target_link_libraries(bench_generate PRIVATE orvalune_bench_support)
# The autosave pass runs in the frame loop, so it links the app side.
orvalune_add_bench(bench_autosave AutosaveBench.cpp)
target_link_libraries(bench_autosave PRIVATE orvalune_bench_support)
