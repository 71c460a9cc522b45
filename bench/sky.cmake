# sky benchmarks.
