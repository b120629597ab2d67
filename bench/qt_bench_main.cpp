// Entry of the benchmarks that drive Qt widgets: the heap kept as the
// editor keeps it, one QApplication, on the offscreen platform unless another
// is asked for, then the benchmarks.
#include "translate/working_memory.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    lorvex::keepWorkingMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
