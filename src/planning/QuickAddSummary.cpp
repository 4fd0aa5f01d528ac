/*
 * Puts the reader's result into one line of translated parts. The due day comes first and the
 * priority second, each present only if it was read, and the separator stands only between two
 * parts.
 */
#include "planning/QuickAddSummary.h"

#include "texts/UserTexts.h"

namespace {

QString PriorityName(qint32 priority)
{
    switch (priority) {
    case 1:
        return urec::tradquickadddo.Text();
    case 2:
        return urec::tradquickaddplan.Text();
    case 3:
        return urec::tradquickadddelegate.Text();
    case 4:
        return urec::tradquickaddeliminate.Text();
    // Gives an empty name for a number outside 1 to 4.
    default:
        return {};
    }
}

} // namespace

QString QuickAddSummary(const TQuickAdd& read, const QLocale& locale, const QDate& today)
{
    QStringList parts;
    if (read.Due.isValid()) {
        // A day of another year is named by its date alone, which keeps the
        // line short.
        const QString format = read.Due.year() == today.year() ? QStringLiteral("ddd d MMM")
                                                               : QStringLiteral("d MMM yyyy");
        // The translated text holds %s at the day's place; the locale gives the names of the
        // weekday and month.
        parts.append(urec::tradquickadddue.Text().replace(QStringLiteral("%s"),
                                                          locale.toString(read.Due, format)));
    }
    if (read.Priority != 0)
        parts.append(urec::tradquickaddpriority.Text().replace(QStringLiteral("%s"),
                                                               PriorityName(read.Priority)));
    return parts.join(QStringLiteral(" \u00b7 "));
}
