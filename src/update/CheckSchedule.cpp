/*
 * Writes and reads check dates with one shared pattern and decides whether a week has passed.
 */
#include "update/CheckSchedule.h"

namespace {

constexpr qint64 kDaysBetweenChecks = 7;
const QString kDatePattern = QStringLiteral("yyyy-MM-dd");

} // namespace

QString CheckDateText(const QDate& date)
{
    return date.toString(kDatePattern);
}

bool UpdateCheckDue(const QString& lastCheck, const QDate& today)
{
    const QDate last = QDate::fromString(lastCheck, kDatePattern);
    if (!last.isValid())
        return true;
    // From the 1st to the 7th is 6 days, not yet due; to the 8th is 7, due.
    const qint64 days = last.daysTo(today);
    return days < 0 || days >= kDaysBetweenChecks;
}
