// Collects the time of every benchmark as the console reporter prints it, then sets each path
// beside its floor.
#include "bench/ratio_report.h"

#include <cstdio>

namespace bench {

std::string floor_name(const std::string& name) {
  const std::size_t slash = name.find('/');
  if (slash == std::string::npos) {
    return name + "_floor";
  }
  return name.substr(0, slash) + "_floor" + name.substr(slash);
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    if (run.error_occurred) {
      continue;
    }
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (run.run_type == Run::RT_Aggregate && !median) {
      continue;
    }
    const std::string& name = run.run_name.function_name;
    const double ns =
        run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    if (nanoseconds_.count(name) == 0) {
      order_.push_back(name);
    }
    if (median || nanoseconds_.count(name) == 0) {
      nanoseconds_[name] = ns;
    }
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::print_ratios() const {
  std::printf("\n%-26s %14s %14s %9s\n", "path", "ns/run", "floor ns/run", "ratio");
  for (const std::string& name : order_) {
    if (name.find("_floor") != std::string::npos) {
      continue;
    }
    const auto path = nanoseconds_.find(name);
    const auto floor = nanoseconds_.find(floor_name(name));
    if (floor == nanoseconds_.end() || floor->second <= 0) {
      std::printf("%-26s %14.1f %14s %9s\n", name.c_str(), path->second, "-", "-");
      continue;
    }
    std::printf("%-26s %14.1f %14.1f %9.2f\n", name.c_str(), path->second, floor->second,
                path->second / floor->second);
  }
}

}  // namespace bench
