// Runs the store benchmarks, then prints each repository figure as a ratio
// to its raw SQLite floor measured in the same run.

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>

namespace {

// A write costs what SQLite costs; reading adds the conversion to tasks.
const std::map<std::string, double> Goals{{"Insert", 1.05}, {"Load", 1.3}};

class TRatioReporter final : public benchmark::ConsoleReporter
{
public:
    // Plain text, so that the figures can be kept in a log.
    TRatioReporter() : ConsoleReporter(OO_Tabular) {}

    // Keeps the ratios of the benchmarks that time the repository and its
    // floor in turns (TTakeTurns).
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto& c = run.counters;
            if (run.run_type != Run::RT_Iteration || !c.count("Floor_us"))
                continue;
            const std::string name = run.benchmark_name();
            const double goal = Goals.at(name.substr(0, name.find('/')));
            FLines.push_back(Line(name, "real", c.at("Repository_us"), c.at("Floor_us"), goal));
            FLines.push_back(
                Line(name, "cpu", c.at("RepositoryCpu_us"), c.at("FloorCpu_us"), goal));
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const std::string& line : FLines)
            std::printf("%s\n", line.c_str());
    }

private:
    static std::string Line(const std::string& name, const char* measure, double repository,
                            double floor, double goal)
    {
        const double ratio = repository / floor;
        char line[200];
        std::snprintf(line, sizeof line,
                      "ratio %-26s %-4s repository %10.1f us  floor %10.1f us  %.3f (goal %.2f) %s",
                      name.c_str(), measure, repository, floor, ratio, goal,
                      ratio <= goal ? "met" : "missed");
        return line;
    }

    std::vector<std::string> FLines;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
