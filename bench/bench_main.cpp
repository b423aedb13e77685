// The benchmarks' main: the heap set up as the program's own main sets it
// up, so that a draft here allocates as it does in the program.
#include <benchmark/benchmark.h>

#include "app/heap_setup.h"

int main(int argc, char** argv) {
    zandrel::growTheHeapInOneStep();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
