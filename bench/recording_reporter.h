#pragma once

// The console table, keeping each run's real time per iteration (ns) and counters, so that a
// benchmark program can print ratios between its runs after the table.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

struct RecordedRun {
    double nanoseconds;
    std::map<std::string, double> counters;
};

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, RecordedRun> runs;

    void ReportRuns(const std::vector<Run>& reported) override {
        for (const Run& run : reported) {
            const double scale = run.time_unit == benchmark::kMillisecond   ? 1e6
                                 : run.time_unit == benchmark::kMicrosecond ? 1e3
                                                                            : 1.0;
            RecordedRun& recorded = runs[run.run_name.function_name];
            recorded.nanoseconds = run.GetAdjustedRealTime() * scale;
            for (const auto& counter : run.counters)
                recorded.counters[counter.first] = counter.second.value;
        }
        ConsoleReporter::ReportRuns(reported);
    }
};
