/*
 * Gathers pointers to the tasks whose status is not 2, sorts those pointers and formats one line
 * from each, so the task list itself keeps its order.
 */
#include "shell/TaskListing.h"

#include "store/SortOrders.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

QString PriorityWord(qint32 priority)
{
    static const std::array<const char*, 5> words{"-", "do", "plan", "delegate", "eliminate"};
    // The range test comes before the indexing: 7 or -1 reads as "-" instead of reaching past the
    // five words.
    return QLatin1StringView(priority >= 0 && priority <= 4 ? words[size_t(priority)] : words[0]);
}

QString OneLine(QString text)
{
    // Changes the by-value copy only. "a", tab, "b" becomes "a b", so a tab inside a task cannot
    // pass for a column separator.
    for (QChar& character : text) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7f)
            character = QLatin1Char(' ');
    }
    return text;
}

} // namespace

QStringList ToDoLines(const TItemList& tasks, const QString& sortBy)
{
    std::vector<const TItem*> toDo;
    for (const TItem* task : tasks) {
        if (task->Status != 2)
            toDo.push_back(task);
    }
    const TSortOrder order = SortOrderOf(sortBy);
    std::sort(toDo.begin(), toDo.end(),
              [order](const TItem* a, const TItem* b) { return CompareTasks(order, *a, *b) < 0; });
    QStringList lines;
    for (const TItem* task : toDo) {
        const QString due = task->DueDate > 0
                                ? QDateFromDateTime(task->DueDate).toString(Qt::ISODate)
                                : QStringLiteral("-");
        lines << due + QLatin1Char('\t') + PriorityWord(task->Priority) + QLatin1Char('\t') +
                     OneLine(task->Text);
    }
    return lines;
}
