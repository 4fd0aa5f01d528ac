// Drawing a full page of the "To do" list (sorted by due date, so every row
// on the page has a date, the overdue ones in bold and in colour). Floor: a
// plain painter filling each row rectangle and drawing the same texts. Also
// one repaint of the whole panel, in absolute time against a 16 ms frame.

#include "BenchPanel.h"
#include "Turns.h"
#include "store/DateTime.h"
#include "store/Item.h"
#include "ui/panel/MainWindow.h"
#include "ui/panel/TaskListBox.h"

#include <QLocale>
#include <QPainter>

namespace {

struct TPlainRow
{
    QRect Row;
    QRect TextRect;
    QString Text;
    QRect DateRect;
    QString Date;
};

// The rows of the page as the list lays them out, with their text and date
// placed as the list places them.
std::vector<TPlainRow> PageRows(const TListBox& list)
{
    const QRect page = list.viewport()->rect();
    const QFontMetrics metrics(list.font());
    std::vector<TPlainRow> rows;
    for (int index = list.indexAt(page.topLeft()).row(); index >= 0 && index < list.Count();
         ++index) {
        const QModelIndex entry = list.model()->index(index, 0);
        const QRect row = list.visualRect(entry) & page;
        if (row.isEmpty())
            break;
        const TItem* task = list.Item(index);
        TPlainRow plain{row, {}, entry.data().toString(), {}, {}};
        int textRight = row.right() - 6;
        if (task->DueDate > 0) {
            plain.Date =
                QLocale::system().toString(QDateFromDateTime(task->DueDate), QLocale::ShortFormat);
            const int width = metrics.horizontalAdvance(plain.Date);
            plain.DateRect = QRect(row.right() - 6 - width, row.top(), width, row.height());
            textRight = plain.DateRect.left() - 6;
        }
        plain.TextRect = QRect(QPoint(row.left() + 22, row.top()), QPoint(textRight, row.bottom()));
        rows.push_back(plain);
    }
    return rows;
}

void PaintPlain(QImage& image, const std::vector<TPlainRow>& rows, const QFont& font,
                const QColor& base, const QColor& text)
{
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(text);
    for (const TPlainRow& row : rows) {
        painter.fillRect(row.Row, base);
        painter.drawText(row.TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         row.Text);
        if (!row.Date.isEmpty())
            painter.drawText(row.DateRect, Qt::AlignLeft | Qt::AlignVCenter, row.Date);
    }
}

void DrawPage(benchmark::State& state)
{
    const TBenchPanel& bench = TBenchPanel::Get();
    bench.Order("due");
    TListBox& list = bench.ToDoList();
    QWidget* viewport = list.viewport();
    const std::vector<TPlainRow> rows = PageRows(list);
    const QColor base = list.palette().color(QPalette::Base);
    const QColor text = list.palette().color(QPalette::Text);
    QImage listImage(viewport->size(), QImage::Format_RGB32);
    QImage floorImage(viewport->size(), QImage::Format_RGB32);
    TTurns turns;
    for (auto _ : state)
        turns.Run([&] { viewport->render(&listImage); },
                  [&] { PaintPlain(floorImage, rows, list.font(), base, text); });
    turns.Report(state);
    state.counters["Rows"] = double(rows.size());
}

void PanelRepaint(benchmark::State& state)
{
    const TBenchPanel& bench = TBenchPanel::Get();
    bench.Order("due");
    bench.ToDoList();
    TfrmList& panel = bench.Panel();
    QImage image(panel.size(), QImage::Format_RGB32);
    TStopwatch frame;
    for (auto _ : state)
        frame.Time([&] { panel.render(&image); });
    frame.Report(state, "Frame");
}

} // namespace

BENCHMARK(DrawPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(PanelRepaint)->Unit(benchmark::kMicrosecond);
