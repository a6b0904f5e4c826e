// The benchmarks' console output followed by a table of each measured path against its floor:
// time per run of both and their ratio. A floor is the benchmark of the same name with "_floor"
// after its first component (slide_frame/down and slide_frame_floor/down).
#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the library's own console output does.
  explicit RatioReporter(bool colour) : ConsoleReporter(colour ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  // Prints the table; call after RunSpecifiedBenchmarks.
  void print_ratios() const;

 private:
  // Nanoseconds per iteration, by benchmark name; the median when repetitions were asked for.
  std::map<std::string, double> nanoseconds_;
  std::vector<std::string> order_;
};

// "slide_frame/down" -> "slide_frame_floor/down".
std::string floor_name(const std::string& name);

}  // namespace bench
