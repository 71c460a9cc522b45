# meshing benchmarks: the game's mesher beside the plain one, and a block edit end to end.
orvalune_add_bench(bench_meshing MeshBench.cpp)
target_link_libraries(bench_meshing PRIVATE orvalune_reference_mesher orvalune_bench_support)
target_compile_definitions(bench_meshing PRIVATE ORVALUNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
orvalune_add_bench(bench_edit EditBench.cpp)
target_link_libraries(bench_edit PRIVATE orvalune_bench_support)
target_compile_definitions(bench_edit PRIVATE ORVALUNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
