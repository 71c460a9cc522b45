/*
 * Gathers times while the console output runs and compares them at the end. ReportRuns prints each
 * batch as usual and files its times by family and case; Finalize, called after the last batch,
 * pairs the two families case by case.
 */
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>

namespace {

double microseconds(const benchmark::BenchmarkReporter::Run& run) {
    // The multiplier is units per second, so 2.5 ms becomes 2.5 * 1e6 / 1e3 = 2500 us.
    return run.GetAdjustedRealTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

} // namespace

RatioReporter::RatioReporter(std::string contender, std::string baseline)
    : contender(std::move(contender)), baseline(std::move(baseline)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // With repetitions only the median counts; the individual repetitions and the other
        // aggregates are passed over.
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!median && !single) {
            continue;
        }
        const std::string name = run.run_name.function_name;
        // Only the first slash splits: "new/fill/8" is case "fill/8" of family "new".
        const std::size_t slash = name.find('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::string family = name.substr(0, slash), which = name.substr(slash + 1);
        // The map sorts by name, so this list keeps the order in which cases first ran.
        if (std::find(caseOrder.begin(), caseOrder.end(), which) == caseOrder.end()) {
            caseOrder.push_back(which);
        }
        times[family][which] = microseconds(run);
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    std::printf("\n%-34s %14s %14s %9s\n", "case", (contender + " us").c_str(),
                (baseline + " us").c_str(), "ratio");
    for (const std::string& which : caseOrder) {
        const auto fast = times[contender].find(which), slow = times[baseline].find(which);
        // A case timed in only one family has no ratio and gets no row.
        if (fast == times[contender].end() || slow == times[baseline].end()) {
            continue;
        }
        // Above 1 the contender is faster: 2 us against 10 us prints 5.0x.
        std::printf("%-34s %14.2f %14.2f %8.1fx\n", which.c_str(), fast->second, slow->second,
                    slow->second / fast->second);
    }
}
