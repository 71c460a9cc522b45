# meshing benchmarks.
