// touch-calibrate-bench: the handler and whole-run benchmarks, each followed in the output by
// its ratio to the floor it is measured against. Takes Google Benchmark's usual options.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "bench/bench_suite.h"
#include "bench/ratio_report.h"

int main(int argc, char** argv) {
  bench::register_handler_benchmarks();
  bench::register_whole_run_benchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 2;
  }
  bench::RatioReporter reporter(isatty(STDOUT_FILENO) != 0);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios();
  benchmark::Shutdown();
  return 0;
}
