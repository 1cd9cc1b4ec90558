/*
 * Checks which figures the reporter keeps for each benchmark name, first from runs made by hand
 * and passed straight to ReportRuns, then from real benchmarks run through the library, one of
 * which fails.
 */
#include "bench/recording_reporter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {
// An empty aggregate name makes a plain run, any other a summary of repetitions. The library keeps
// accumulated time in seconds and divides it by the iterations; with one iteration, 900
// nanoseconds come back as 900.
benchmark::BenchmarkReporter::Run RunOf(const char* aggregate, double nanoseconds, double fps) {
    benchmark::BenchmarkReporter::Run run;
    run.run_name.function_name = "BM_Frame";
    run.run_type = *aggregate ? benchmark::BenchmarkReporter::Run::RT_Aggregate
                              : benchmark::BenchmarkReporter::Run::RT_Iteration;
    run.aggregate_name = aggregate;
    run.iterations = 1;
    run.time_unit = benchmark::kNanosecond;
    run.real_accumulated_time = nanoseconds * 1e-9;
    run.cpu_accumulated_time = nanoseconds * 1e-9;
    run.counters["fps"] = benchmark::Counter(fps);
    return run;
}

// The summaries after the table read these figures: with repetitions, each benchmark's median.
TEST(RecordingReporter, KeepsTheMedianOfRepeatedRunsAndTheOnlyRunOtherwise) {
    std::ostringstream table, errors;
    RecordingReporter repeated;
    repeated.SetOutputStream(&table);
    repeated.SetErrorStream(&errors);
    // The first run (900), the last (2000) and the mean (1300) all differ from the median, 1000,
    // so keeping the wrong one shows. The median arrives in a later call and must replace what the
    // plain runs left, and the stddev and cv after it must not.
    repeated.ReportRuns({RunOf("", 900, 1100), RunOf("", 1000, 1000), RunOf("", 2000, 500)});
    repeated.ReportRuns({RunOf("mean", 1300, 866), RunOf("median", 1000, 1000),
                         RunOf("stddev", 600, 300), RunOf("cv", 0.46, 0.35)});
    EXPECT_DOUBLE_EQ(repeated.runs["BM_Frame"].nanoseconds, 1000);
    EXPECT_DOUBLE_EQ(repeated.runs["BM_Frame"].counters["fps"], 1000);

    RecordingReporter once;
    once.SetOutputStream(&table);
    once.SetErrorStream(&errors);
    once.ReportRuns({RunOf("", 1200, 833)});
    EXPECT_DOUBLE_EQ(once.runs["BM_Frame"].nanoseconds, 1200);
    EXPECT_DOUBLE_EQ(once.runs["BM_Frame"].counters["fps"], 833);
}

// A benchmark that fails (no display, say) gives the summaries no figures; the others still do.
TEST(RecordingReporter, LeavesOutABenchmarkThatFailed) {
    benchmark::RegisterBenchmark("BM_Fails", [](benchmark::State& state) {
        // After this the loop below runs no iteration, and the run is reported as an error.
        state.SkipWithError("no display");
        for (auto _ : state) {
        }
    });
    benchmark::RegisterBenchmark("BM_Runs", [](benchmark::State& state) {
        for (auto _ : state) {
        }
    })->Iterations(1);
    std::ostringstream table, errors;
    RecordingReporter reporter;
    reporter.SetOutputStream(&table);
    reporter.SetErrorStream(&errors);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    EXPECT_EQ(reporter.runs.count("BM_Fails"), 0u);
    EXPECT_EQ(reporter.runs.count("BM_Runs"), 1u);
}
}  // namespace
