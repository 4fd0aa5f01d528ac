// Typing a task into the panel's entry line, one key press at a time: each
// press reads the whole text again for a due day and a priority and says
// what it understood below the line. Floor: a plain scan of the same text,
// its words split at blanks and each compared, letter case aside, with the
// day words and the priorities. Both run well under a millisecond a key.

#include "BenchPanel.h"
#include "Turns.h"
#include "ui/panel/MainWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

namespace {

// The reader tries dates in figures and words at each word; the scan only
// compares words.
constexpr double RatioGoal = 40.0;

const QString Typed = QStringLiteral("Pay the rent to Mr Smith at 12 Elm Street tomorrow 12/18 !1");

const QStringList ScannedWords{
    QStringLiteral("today"),   QStringLiteral("tomorrow"),  QStringLiteral("monday"),
    QStringLiteral("tuesday"), QStringLiteral("wednesday"), QStringLiteral("thursday"),
    QStringLiteral("friday"),  QStringLiteral("saturday"),  QStringLiteral("sunday"),
    QStringLiteral("!1"),      QStringLiteral("!2"),        QStringLiteral("!3"),
    QStringLiteral("!4")};

int Scan(const QString& text)
{
    int found = 0;
    for (const QStringView word : QStringView(text).split(u' ', Qt::SkipEmptyParts)) {
        for (const QString& known : ScannedWords)
            found += word.compare(known, Qt::CaseInsensitive) == 0;
    }
    return found;
}

void QuickAddKeyPress(benchmark::State& state)
{
    const TBenchPanel& bench = TBenchPanel::Get();
    bench.ToDoList();
    TfrmList& panel = bench.Panel();
    auto* entry = panel.findChild<QLineEdit*>(QStringLiteral("EditLine"));
    auto* said = panel.findChild<QLabel*>(QStringLiteral("lblQuickAdd"));
    if (entry == nullptr || said == nullptr)
        throw std::runtime_error("no entry line or no quick-add line");
    TTurns turns;
    qsizetype length = 0;
    for (auto _ : state) {
        // Every press adds a character; a full line starts again.
        length = length % Typed.size() + 1;
        const QString text = Typed.left(length);
        int found = 0;
        turns.Run([&] { entry->setText(text); }, [&] { found = Scan(text); });
        benchmark::DoNotOptimize(found);
    }
    entry->setText(Typed);
    if (!said->isVisibleTo(&panel))
        state.SkipWithError("the whole line read as nothing");
    turns.Report(state);
    state.counters["Goal"] = RatioGoal;
    entry->clear();
}

} // namespace

BENCHMARK(QuickAddKeyPress)->Unit(benchmark::kMicrosecond);
