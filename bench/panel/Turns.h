#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <string>
#include <utility>

// Wall-clock and processor time spent in the pieces of work given to Time.
class TStopwatch final
{
public:
    template <typename Work> void Time(Work&& work)
    {
        const double cpuStart = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        work();
        FReal += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        FCpu += CpuSeconds() - cpuStart;
    }

    // Microseconds per iteration as the counters <name>_us and <name>Cpu_us.
    void Report(benchmark::State& state, const std::string& name) const
    {
        const double perIteration = 1e6 / double(state.iterations());
        state.counters[name + "_us"] = FReal * perIteration;
        state.counters[name + "Cpu_us"] = FCpu * perIteration;
    }

private:
    static double CpuSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    double FReal = 0;
    double FCpu = 0;
};

// Runs the panel's work and its floor one after the other in every iteration,
// alternating which goes first, so that both meet the same state of a shared
// machine and their ratio compares the code rather than the moment.
class TTurns final
{
public:
    // name: the counters' name for the measured side.
    explicit TTurns(std::string name = "Panel") : FName(std::move(name)) {}

    template <typename Panel, typename Floor> void Run(Panel&& panel, Floor&& floor)
    {
        FPanelFirst = !FPanelFirst;
        if (FPanelFirst) {
            FPanel.Time(panel);
            FFloor.Time(floor);
        } else {
            FFloor.Time(floor);
            FPanel.Time(panel);
        }
    }

    // The counters <name>_us, <name>Cpu_us, Floor_us and FloorCpu_us.
    void Report(benchmark::State& state) const
    {
        FPanel.Report(state, FName);
        FFloor.Report(state, "Floor");
    }

private:
    TStopwatch FPanel;
    TStopwatch FFloor;
    bool FPanelFirst = false;
    std::string FName;
};
