/*
 * Builds the fixed set of tasks that the exchange tests write, read back and import. FillSamples
 * walks a table of plain strings, turns each row into a task, using At for its two stamps, and
 * hands the task over to the caller's list. Several tests compare against literal rows and
 * positions, so changing or reordering the table breaks them.
 */
#include "ExchangeSamples.h"

#include <QDateTime>

TDateTime At(const QString& moment)
{
    // The text must match the pattern exactly, otherwise Qt yields an invalid moment.
    return DateTimeFromQDateTime(
        QDateTime::fromString(moment, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void FillSamples(TItemList& tasks)
{
    struct TSample
    {
        const char* Text;
        const char* Note;
        qint32 Status;
        qint32 Priority;
        const char* Due;
        const char* Created;
        const char* Modified;
    };
    const TSample samples[] = {
        {"Acheter du pain à l'épicerie", "Première ligne\nseconde, avec \"guillemets\"\n100 % sûr",
         1, 1, "2026-03-15", "2026-01-02 09:15:30", "2026-01-05 18:00:01"},
        {"Réunion 会議 — Zürich", "", 2, 4, "", "2025-12-31 23:59:59", "2026-01-01 00:00:00"},
        {"Plain, with a comma; and \"quotes\"", "tab\there\nand more", 1, 0, "2027-02-28",
         "2026-06-30 12:00:00", "2026-07-01 08:30:45"},
        {"Done without priority", "a note", 2, 0, "2026-04-01", "2026-02-10 07:07:07",
         "2026-02-11 10:11:12"},
        {"Plan the trip", "", 1, 2, "", "2026-03-01 10:00:00", "2026-03-01 10:00:00"},
        {"Delegate the report", "¡Olé! ñ", 2, 3, "2026-05-05", "2026-03-02 11:22:33",
         "2026-03-04 05:06:07"},
    };
    qint32 pos = 0;
    for (const TSample& sample : samples) {
        auto task = std::make_unique<TItem>();
        // Uses pos before it is raised below, so ids run from 10 to 15 while positions run from 1
        // to 6, and a mix-up of the two shows.
        task->Id = 10 + pos;
        task->Text = QString::fromUtf8(sample.Text);
        task->Note = QString::fromUtf8(sample.Note);
        task->Status = sample.Status;
        task->Priority = sample.Priority;
        const QDate due = QDate::fromString(QString::fromLatin1(sample.Due), Qt::ISODate);
        // An empty due text parses to an invalid date and is stored as 0, meaning no due date.
        task->DueDate = due.isValid() ? DateTimeFromQDate(due) : 0;
        task->DateCreation = At(QString::fromLatin1(sample.Created));
        task->DateModification = At(QString::fromLatin1(sample.Modified));
        task->Pos = ++pos;
        tasks.Add(std::move(task));
    }
}
