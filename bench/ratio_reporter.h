// A console reporter that also prints, at the end of the run, every
// benchmark's pixels per second as a ratio to the memcpy of the same rows.
// With repetitions, the median of each benchmark is the figure compared.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // `baseline` names the benchmark every other is compared with.
    explicit RatioReporter(std::string baseline)
        : benchmark::ConsoleReporter(OO_None), m_baseline(std::move(baseline)) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::string m_baseline;
    std::vector<std::string> m_order;
    std::map<std::string, double> m_pixels_per_second;
};
