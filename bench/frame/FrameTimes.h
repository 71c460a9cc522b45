#pragma once

#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

// The frames of one benchmark run, by kind: ordinary, sky (a new black-hole image is begun) and
// upkeep (world streaming), with the triangles each frame sent to the rasteriser.
enum FrameKind { ORDINARY, SKY, UPKEEP, KINDS };

struct FrameTimes {
    std::vector<double> ms[KINDS];
    std::vector<double> all;
    std::vector<double> triangles;
    double totalMs = 0.0;

    void add(FrameKind kind, double frameMs, std::uint64_t drawn);
};

constexpr double SLOW_FRAME_MS = 33.0;

double percentile(std::vector<double> values, double p);
double fps(const FrameTimes& times);
double slowShare(const FrameTimes& times); // per cent of frames over SLOW_FRAME_MS
double residentMb();

// fps, median, p95, p99, max, share over 33 ms, per-kind medians and maxima, resident memory and
// the median of the triangles drawn per frame (thousands); the run's time is the frames' sum.
void report(benchmark::State& state, const FrameTimes& times);
