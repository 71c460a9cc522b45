/*
 * Collects per-frame timings and turns them into benchmark counters. add() files each frame, the
 * statistics functions reduce the lists to single figures, and report() publishes those together
 * with the process's memory use. Empty lists give 0, so a set without frames can still be
 * reported.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace {

constexpr const char* KIND_NAMES[KINDS] = {"ordinary", "sky", "upkeep"};

} // namespace

void FrameTimes::add(FrameKind kind, double frameMs, std::uint64_t drawn) {
    // Each frame is filed under its kind and again in all, so all.back() is the frame just added.
    ms[kind].push_back(frameMs);
    all.push_back(frameMs);
    triangles.push_back(static_cast<double>(drawn));
    totalMs += frameMs;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    // Nearest rank: 300 values at p = 0.99 give 0.99 * 299 + 0.5 = 296.51, cut to index 296.
    const auto rank = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(rank, values.size() - 1)];
}

double fps(const FrameTimes& times) {
    // Frames over total time, not a mean of rates: frames of 10 and 30 ms give 50.
    return times.totalMs > 0.0 ? 1000.0 * static_cast<double>(times.all.size()) / times.totalMs
                               : 0.0;
}

double slowShare(const FrameTimes& times) {
    if (times.all.empty()) {
        return 0.0;
    }
    const auto slow = std::count_if(times.all.begin(), times.all.end(),
                                    [](double ms) { return ms > SLOW_FRAME_MS; });
    return 100.0 * static_cast<double>(slow) / static_cast<double>(times.all.size());
}

double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
        // Drops the rest of the line so that the next read starts at a key.
        status.ignore(4096, '\n');
    }
    return 0.0;
}

void report(benchmark::State& state, const FrameTimes& times) {
    // Manual time is in seconds; the whole set counts as one iteration.
    state.SetIterationTime(times.totalMs / 1000.0);
    auto& c = state.counters;
    c["fps"] = fps(times);
    c["median_ms"] = percentile(times.all, 0.5);
    c["p95_ms"] = percentile(times.all, 0.95);
    c["p99_ms"] = percentile(times.all, 0.99);
    c["max_ms"] = percentile(times.all, 1.0);
    c["over33_pct"] = slowShare(times);
    for (int kind = 0; kind < KINDS; ++kind) {
        const std::string name = KIND_NAMES[kind];
        c[name + "_median"] = percentile(times.ms[kind], 0.5);
        c[name + "_max"] = percentile(times.ms[kind], 1.0);
    }
    c["rss_mb"] = residentMb();
    c["triangles_k"] = percentile(times.triangles, 0.5) / 1000.0;
}
