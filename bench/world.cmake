# world benchmarks.
orvalune_add_bench(bench_streaming StreamingBench.cpp)
orvalune_add_bench(bench_generate GenerateBench.cpp)
