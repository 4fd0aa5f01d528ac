#include "exchange/TodoTxtFormat.h"

#include "exchange/ExchangeError.h"
#include "exchange/ExchangeText.h"

#include <QUrl>

namespace {

constexpr char kFirstLetter = 'A';

// Expects 1 to 4, which the writer checks before calling: 3 gives 'A' + 3 - 1, the letter C.
QString Letter(qint32 priority)
{
    return QString(QLatin1Char(char(kFirstLetter + priority - 1)));
}

// A priority letter A to D; 0 for another text.
qint32 PriorityOfLetter(QStringView letter)
{
    if (letter.size() != 1 || letter[0] < QLatin1Char('A') || letter[0] > QLatin1Char('D'))
        return 0;
    return letter[0].unicode() - kFirstLetter + 1;
}

QString EncodedNote(const QString& note)
{
    QString encoded = note;
    // The percent sign has to go first: replaced later, it would also hit the escapes just made,
    // and a blank would end up as %2520 instead of %20.
    encoded.replace(QLatin1String("%"), QLatin1String("%25"))
        .replace(QLatin1String(" "), QLatin1String("%20"))
        .replace(QLatin1String("\t"), QLatin1String("%09"))
        .replace(QLatin1String("\n"), QLatin1String("%0A"))
        .replace(QLatin1String("\r"), QLatin1String("%0D"));
    return encoded;
}

TExchangeTask ReadLine(const QString& line, int number)
{
    // Words are parted by any white space, as the writer's simplified text is.
    QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    TItem item;
    item.Status = 1;
    qsizetype at = 0;
    // From here on value() is used for the leading words, as it gives an empty string past the end
    // where [] would be out of range.
    if (words.value(at) == QLatin1String("x")) {
        item.Status = 2;
        ++at;
        // After "x" the first date is the completion day and a second one the creation day; a
        // single date is thus taken as completion.
        if (const std::optional<TDateTime> done = DayOfIso(words.value(at))) {
            item.DateModification = *done;
            ++at;
        }
    } else if (words.value(at).size() == 3 && words[at].startsWith(QLatin1Char('(')) &&
               words[at].endsWith(QLatin1Char(')'))) {
        // The bracketed word is consumed even when its letter is not A to D: "(Z)" gives priority
        // 0 and does not reach the text.
        item.Priority = PriorityOfLetter(QStringView(words[at]).mid(1, 1));
        ++at;
    }
    if (const std::optional<TDateTime> created = DayOfIso(words.value(at))) {
        item.DateCreation = *created;
        ++at;
    }
    QStringList text;
    for (; at < words.size(); ++at) {
        const QString& word = words[at];
        // Tags are recognised anywhere after the leading words, and a repeated tag overwrites the
        // earlier value.
        if (word.startsWith(QLatin1String("due:"))) {
            const std::optional<TDateTime> due = DayOfIso(QStringView(word).mid(4));
            if (!due)
                throw EExchangeError(number, QStringLiteral("not a date: ") + word);
            item.DueDate = *due;
        } else if (word.startsWith(QLatin1String("pri:")) && item.Status == 2) {
            // Read only on a done line; in a task still to do the word stays part of the text.
            item.Priority = PriorityOfLetter(QStringView(word).mid(4));
        } else if (word.startsWith(QLatin1String("note:"))) {
            item.Note = QUrl::fromPercentEncoding(word.mid(5).toUtf8());
        } else {
            text.append(word);
        }
    }
    item.Text = text.join(QLatin1Char(' '));
    CheckFieldSize(item.Text, number);
    CheckFieldSize(item.Note, number);
    // A task without a completion day takes its creation stamp as the modification stamp.
    if (item.DateModification <= 0)
        item.DateModification = item.DateCreation;
    return {std::move(item), {}};
}

} // namespace

QByteArray WriteTodoTxt(const std::vector<const TItem*>& tasks)
{
    QString file;
    for (const TItem* task : tasks) {
        QStringList words;
        const bool done = task->Status == 2;
        const bool prioritised = task->Priority >= 1 && task->Priority <= 4;
        // A done task puts no priority in front, since the reader looks for a date right after
        // "x"; the letter follows as a tag: "x 2024-05-02 2024-05-01 Buy milk pri:A".
        if (done)
            words << QStringLiteral("x") << IsoDay(task->DateModification);
        else if (prioritised)
            words << QLatin1Char('(') + Letter(task->Priority) + QLatin1Char(')');
        if (task->DateCreation > 0)
            words << IsoDay(task->DateCreation);
        // Simplifying turns line breaks inside the text into blanks, which keeps the task on one
        // line.
        words << task->Text.simplified();
        if (task->DueDate > 0)
            words << QStringLiteral("due:") + IsoDay(task->DueDate);
        if (done && prioritised)
            words << QStringLiteral("pri:") + Letter(task->Priority);
        if (!task->Note.isEmpty())
            words << QStringLiteral("note:") + EncodedNote(task->Note);
        file += words.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    // A reader takes a U+FEFF at the file's start for a byte-order mark: a
    // first text that starts with one keeps it behind a mark.
    if (file.startsWith(QChar(0xFEFF)))
        file.prepend(QChar(0xFEFF));
    return file.toUtf8();
}

std::vector<TExchangeTask> ReadTodoTxt(const QByteArray& data)
{
    const QStringList lines = Utf8Lines(data);
    std::vector<TExchangeTask> tasks;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        // A line with no text (only a priority, dates or tags) holds no task.
        TExchangeTask task = ReadLine(lines[i], int(i) + 1);
        if (task.Item.Text.isEmpty())
            continue;
        tasks.push_back(std::move(task));
        // Positions count the tasks kept, from 1, while the number passed to ReadLine counts blank
        // lines too and so matches the line in the file.
        tasks.back().Item.Pos = qint32(tasks.size());
    }
    return tasks;
}
