#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

// Runs a repository operation and its raw SQLite floor in turns, one after
// the other in every iteration (which one goes first alternates), and times
// each on its own. Both then meet the same state of the machine: the disk
// and the processor are shared with whatever else runs, and figures taken
// minutes apart would compare that rather than the code.
class TTakeTurns final
{
public:
    template <typename Repository, typename Floor> void Run(Repository&& repository, Floor&& floor)
    {
        FRepositoryFirst = !FRepositoryFirst;
        if (FRepositoryFirst) {
            Time(FRepository, repository);
            Time(FFloor, floor);
        } else {
            Time(FFloor, floor);
            Time(FRepository, repository);
        }
    }

    // Microseconds per iteration, wall clock and processor, as counters that
    // the ratio report reads.
    void Report(benchmark::State& state) const
    {
        const double perIteration = 1e6 / double(state.iterations());
        state.counters["Repository_us"] = FRepository.Real * perIteration;
        state.counters["Floor_us"] = FFloor.Real * perIteration;
        state.counters["RepositoryCpu_us"] = FRepository.Cpu * perIteration;
        state.counters["FloorCpu_us"] = FFloor.Cpu * perIteration;
    }

private:
    struct TSpent
    {
        double Real = 0;
        double Cpu = 0;
    };

    static double CpuSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    template <typename Work> static void Time(TSpent& spent, Work& work)
    {
        const double cpuStart = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        work();
        spent.Real +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        spent.Cpu += CpuSeconds() - cpuStart;
    }

    TSpent FRepository;
    TSpent FFloor;
    bool FRepositoryFirst = false;
};
