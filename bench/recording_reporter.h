#pragma once

// The console table, keeping each benchmark's real time per iteration (ns) and counters, so that
// a benchmark program can print ratios between them after the table. Run with repetitions, a
// benchmark is its median (not the last aggregate reported, the coefficient of variation).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

struct RecordedRun {
    double nanoseconds = 0;
    std::map<std::string, double> counters;
    bool median = false;
};

// Whether a run failed or was skipped, and so has no figures. Google Benchmark 1.8 replaced the
// run's error_occurred with skipped (Debian 13 has 1.9, Debian 12 1.7): the first overload is
// taken where Run has skipped, the second otherwise.
template <typename R>
auto RunLeftOut(const R& run, int) -> decltype(static_cast<bool>(run.skipped)) {
    return static_cast<bool>(run.skipped);
}
template <typename R>
bool RunLeftOut(const R& run, long) {
    return run.error_occurred;
}

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, RecordedRun> runs;

    void ReportRuns(const std::vector<Run>& reported) override {
        for (const Run& run : reported) {
            if (RunLeftOut(run, 0)) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            RecordedRun& recorded = runs[run.run_name.function_name];
            if (run.run_type == Run::RT_Aggregate ? !median : recorded.median) continue;
            const double scale = run.time_unit == benchmark::kMillisecond   ? 1e6
                                 : run.time_unit == benchmark::kMicrosecond ? 1e3
                                                                            : 1.0;
            recorded.median = median;
            recorded.nanoseconds = run.GetAdjustedRealTime() * scale;
            for (const auto& counter : run.counters)
                recorded.counters[counter.first] = counter.second.value;
        }
        ConsoleReporter::ReportRuns(reported);
    }
};
