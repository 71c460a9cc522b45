#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// The console output, followed by a table that sets each "<contender>/<case>" benchmark beside
// "<baseline>/<case>" with the ratio of their times (medians when repeated).
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    RatioReporter(std::string contender, std::string baseline);
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    std::string contender;
    std::string baseline;
    // Per family, per case: the time in microseconds.
    std::map<std::string, std::map<std::string, double>> times;
    std::vector<std::string> caseOrder;
};
