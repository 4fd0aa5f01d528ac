// Runs the side panel's benchmarks on the offscreen platform (those of the
// program it is linked into), then prints each figure as a ratio to its
// floor measured in the same run, and the absolute times that have no floor
// (the event loop's work after a change, a repaint of the whole panel against
// a 16 ms frame, the first slide-in after a start). A benchmark with the
// counter Goal (a ratio) or FrameGoal (the frame must fit 16 ms) gets "met"
// or "missed" after its figure.

#include "BenchPanel.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double FrameBudgetUs = 16'000;

class TPanelReporter final : public benchmark::ConsoleReporter
{
public:
    // Plain text, so that the figures can be kept in a log.
    TPanelReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const auto& c = run.counters;
            const std::string name = run.benchmark_name();
            const double goal = c.count("Goal") ? c.at("Goal").value : 0;
            if (c.count("Panel_us")) {
                FLines.push_back(Ratio(name, "real", c.at("Panel_us"), c.at("Floor_us"), goal));
                FLines.push_back(
                    Ratio(name, "cpu", c.at("PanelCpu_us"), c.at("FloorCpu_us"), goal));
            }
            if (c.count("Settle_us"))
                FLines.push_back(Line("then  %-24s event loop %10.1f us  (cpu %.1f us)", name,
                                      c.at("Settle_us"), c.at("SettleCpu_us")));
            if (c.count("SlideIn_us"))
                FLines.push_back(Line("once  %-24s %10.1f us  (cpu %.1f us)", name,
                                      c.at("SlideIn_us"), c.at("SlideInCpu_us")));
            if (c.count("Frame_us"))
                FLines.push_back(
                    Line("frame %-24s %10.1f us  %.0f%% of a 16 ms frame", name, c.at("Frame_us"),
                         100 * c.at("Frame_us") / FrameBudgetUs) +
                    Verdict(c.count("FrameGoal") != 0, c.at("Frame_us") <= FrameBudgetUs));
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const std::string& line : FLines)
            std::printf("%s\n", line.c_str());
    }

private:
    static std::string Line(const char* format, const std::string& name, double a, double b)
    {
        char line[200];
        std::snprintf(line, sizeof line, format, name.c_str(), a, b);
        return line;
    }

    static std::string Verdict(bool aimed, bool met)
    {
        return aimed ? (met ? " met" : " missed") : "";
    }

    static std::string Ratio(const std::string& name, const char* measure, double panel,
                             double floor, double goal)
    {
        char line[200];
        std::snprintf(line, sizeof line, "ratio %-24s %-4s panel %10.1f us  floor %10.1f us  %6.2f",
                      name.c_str(), measure, panel, floor, panel / floor);
        std::string text = line;
        if (goal > 0) {
            std::snprintf(line, sizeof line, " (goal %.1f)", goal);
            text += line + Verdict(true, panel / floor <= goal);
        }
        return text;
    }

    std::vector<std::string> FLines;
};

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TPanelReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    TBenchPanel::Release();
    return 0;
}
