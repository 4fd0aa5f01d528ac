// Typing into the panel's filter line over 10 000 tasks, half done, some with
// notes: both lists filtered again, their shown rows counted. Floor: a plain
// substring scan (QString::contains, case-sensitive, no folding) of the same
// tasks' texts and notes for the same words. Then the whole frame on its own:
// the filter, the event loop's layout and a repaint of the panel, against 16 ms.

#include "BenchPanel.h"
#include "Turns.h"
#include "store/Item.h"
#include "ui/panel/MainWindow.h"
#include "ui/panel/TaskListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The filter compares texts folded once, through a model proxy: it may cost
// up to twice the bare scan of the raw texts.
constexpr double RatioGoal = 2.0;

// What a user types, in turns: every key press changes the words.
const char* const Typed[] = {"the dentist", "kitchen plumber", "quote", "quarterly report"};

QLineEdit& OpenFilter(const TBenchPanel& bench)
{
    bench.ToDoList();
    TfrmList& panel = bench.Panel();
    auto* entry = panel.findChild<QLineEdit*>(QStringLiteral("EditLine"));
    QKeyEvent ctrlF(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier);
    QApplication::sendEvent(entry, &ctrlF);
    auto* filter = panel.findChild<QLineEdit*>(QStringLiteral("FilterLine"));
    if (filter == nullptr || filter->isHidden())
        throw std::runtime_error("Ctrl+F did not open the filter line");
    return *filter;
}

int Shown(const TBenchPanel& bench)
{
    int shown = 0;
    for (const TListBox* list : bench.Panel().findChildren<TListBox*>())
        shown += list->model()->rowCount();
    return shown;
}

int Scan(const std::vector<TItem*>& tasks, const QStringList& words)
{
    int found = 0;
    for (const TItem* task : tasks) {
        found += std::all_of(words.cbegin(), words.cend(), [task](const QString& word) {
            return task->Text.contains(word) || task->Note.contains(word);
        });
    }
    return found;
}

void FilterTasks(benchmark::State& state)
{
    const TBenchPanel& bench = TBenchPanel::Get();
    QLineEdit& filter = OpenFilter(bench);
    const std::vector<TItem*> tasks = bench.Tasks();
    // The first words fold every task once; the turns then measure key presses.
    filter.setText(QString::fromLatin1(Typed[std::size(Typed) - 1]));
    TTurns turns;
    std::size_t turn = 0;
    for (auto _ : state) {
        const QString typed = QString::fromLatin1(Typed[turn++ % std::size(Typed)]);
        const QStringList words = typed.split(QLatin1Char(' '));
        int shown = 0;
        int found = 0;
        turns.Run(
            [&] {
                filter.setText(typed);
                shown = Shown(bench);
            },
            [&] { found = Scan(tasks, words); });
        if (shown != found)
            state.SkipWithError("the filter and the scan disagree on the tasks");
    }
    turns.Report(state);
    state.counters["Tasks"] = double(tasks.size());
    state.counters["Goal"] = RatioGoal;
    filter.clear();
}

void FilterFrame(benchmark::State& state)
{
    const TBenchPanel& bench = TBenchPanel::Get();
    QLineEdit& filter = OpenFilter(bench);
    TfrmList& panel = bench.Panel();
    QImage image(panel.size(), QImage::Format_RGB32);
    filter.setText(QString::fromLatin1(Typed[0]));
    TBenchPanel::Settle();
    TStopwatch frame;
    std::size_t turn = 1;
    for (auto _ : state) {
        const QString typed = QString::fromLatin1(Typed[turn++ % std::size(Typed)]);
        frame.Time([&] {
            filter.setText(typed);
            TBenchPanel::Settle();
            panel.render(&image);
        });
    }
    frame.Report(state, "Frame");
    state.counters["FrameGoal"] = 1;
    filter.clear();
}

} // namespace

BENCHMARK(FilterTasks)->Unit(benchmark::kMicrosecond);
BENCHMARK(FilterFrame)->Unit(benchmark::kMicrosecond);
