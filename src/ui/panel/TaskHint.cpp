/*
 * Builds the hint from its end forwards: the trimmed note, the due date put before it, then on
 * request the task's text ahead of both.
 */
#include "ui/panel/TaskHint.h"

#include "store/BlankTrim.h"
#include "store/DateTime.h"
#include "store/Item.h"
#include "texts/UserTexts.h"

#include <QLocale>
#include <QTextDocument>

QString TaskHint(const TItem& task, bool withText)
{
    QString hint = TrimBlanks(task.Note);
    if (task.DueDate > 0) {
        if (!hint.isEmpty())
            hint.prepend(QStringLiteral("\r\n"));
        hint.prepend(
            urec::traddue.Text() + QLatin1Char(' ') +
            QLocale::system().toString(QDateFromDateTime(task.DueDate), QLocale::LongFormat));
    }
    if (!withText)
        return hint;
    QString lines = task.Text;
    if (!hint.isEmpty())
        lines += QLatin1Char('\n') + hint.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The conversion also escapes the text, so that a "<" in it shows as typed.
    return Qt::convertFromPlainText(lines, Qt::WhiteSpaceNormal);
}
