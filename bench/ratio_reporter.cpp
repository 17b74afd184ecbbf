/*
 * Collects one throughput figure per benchmark as results arrive, then prints them in order of
 * first appearance. Ratios wait for Finalize because the baseline may be reported after others.
 */
#include "bench/ratio_reporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        const auto found = run.counters.find("items_per_second");
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (found == run.counters.end() || (run.run_type != Run::RT_Iteration && !median)) {
            continue;
        }
        const std::string name = run.run_name.function_name;
        if (m_pixels_per_second.find(name) == m_pixels_per_second.end()) {
            m_order.push_back(name);
        }
        // A later result replaces an earlier one, so a median reported after its repetitions is
        // what remains.
        m_pixels_per_second[name] = found->second.value;
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    const auto baseline = m_pixels_per_second.find(m_baseline);
    std::printf("\n%-34s %16s %10s\n", "benchmark", "pixels/s", "vs memcpy");
    for (const std::string& name : m_order) {
        const double rate = m_pixels_per_second[name];
        // Without a baseline figure, as when a filter leaves it out, the ratio prints as 0.
        const double ratio =
            baseline != m_pixels_per_second.end() && baseline->second > 0 ? rate / baseline->second : 0;
        std::printf("%-34s %16.4g %10.3f\n", name.c_str(), rate, ratio);
    }
}
