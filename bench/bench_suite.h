// The benchmark suite's parts, registered by the suite's main in the order they are reported.
#pragma once

namespace bench {

void register_handler_benchmarks();
void register_whole_run_benchmarks();

}  // namespace bench
