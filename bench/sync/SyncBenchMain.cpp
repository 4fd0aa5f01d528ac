// Runs the sync benchmarks, then prints each figure that has an aim: the
// first sync as a ratio to curl's calendar-query of the same list, measured
// in the same run, and the requests of the later rounds.

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// A first sync asks for the list's state, then for every task with its text
// in one request, and writes them here: up to half again that one request.
const std::map<std::string, double> RatioAims{{"FirstSync", 1.5}};
// Nothing changed: the check of the collection, and at most one more request.
// One task changed here: the check and its PUT.
const std::map<std::string, double> RequestAims{{"UnchangedRound", 2}, {"OneChange", 2}};

class TSyncReporter final : public benchmark::ConsoleReporter
{
public:
    TSyncReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string full = run.benchmark_name();
            const std::string name = full.substr(0, full.find('/'));
            const auto& c = run.counters;
            const double round = c.at("Round_us") / 1000;
            char line[200];
            if (const auto aim = RatioAims.find(name); aim != RatioAims.end()) {
                const double floor = c.at("Floor_us") / 1000;
                const double ratio = round / floor;
                std::snprintf(line, sizeof line,
                              "ratio %-16s real round %9.1f ms  floor %9.1f ms  %.3f (aim %.2f) %s",
                              name.c_str(), round, floor, ratio, aim->second,
                              ratio <= aim->second ? "met" : "missed");
                FLines.emplace_back(line);
            }
            if (const auto aim = RequestAims.find(name); aim != RequestAims.end()) {
                const double requests = c.at("Requests");
                std::snprintf(line, sizeof line,
                              "requests %-13s %.1f a round, %9.1f ms a round (aim %.0f) %s",
                              name.c_str(), requests, round, aim->second,
                              requests <= aim->second ? "met" : "missed");
                FLines.emplace_back(line);
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const std::string& line : FLines)
            std::printf("%s\n", line.c_str());
    }

private:
    std::vector<std::string> FLines;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TSyncReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
