// The first slide-in after a start: the panel built as at start-up (slid
// out, only the tab showing), then slid in, with what the event loop does
// next (layout, the first paint of the panel and its lists). Absolute time:
// what a start leaves for later must not make the first slide-in slower.

#include "BenchPanel.h"
#include "Turns.h"
#include "ui/panel/MainWindow.h"

namespace {

void FirstSlideIn(benchmark::State& state)
{
    TBenchPanel& bench = TBenchPanel::Get();
    TStopwatch slideIn;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Restart();
        state.ResumeTiming();
        slideIn.Time([&bench] {
            bench.Panel().ToggleShown();
            TBenchPanel::Settle();
        });
    }
    slideIn.Report(state, "SlideIn");
}

} // namespace

BENCHMARK(FirstSlideIn)->Unit(benchmark::kMillisecond)->Iterations(7);
