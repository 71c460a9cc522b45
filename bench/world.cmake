# world benchmarks.
