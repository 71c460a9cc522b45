# meshing benchmarks.
orvalune_add_bench(bench_meshing MeshBench.cpp)
