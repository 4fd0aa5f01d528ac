/*
 * Gives tasks a sort key in seconds, taken from a stored position or else the creation time, and
 * finds a key for a moved task.
 */
#include "sync/SortOrder.h"

#include "store/Clock.h"

#include <QDateTime>

namespace {

// 2001-01-01T00:00:00Z in seconds since 1970.
constexpr qint64 SortOrderEpoch = 978307200;
constexpr qint64 Step = 60;

qint64 KeyOfTime(TDateTime local)
{
    const QDateTime moment = QDateTimeFromDateTime(local);
    return moment.isValid() ? moment.toSecsSinceEpoch() - SortOrderEpoch : 0;
}

} // namespace

qint64 SortKey(const TItem& read)
{
    return read.Pos != 0 ? read.Pos : KeyOfTime(read.DateCreation);
}

qint64 SortOrderBetween(std::optional<qint64> before, std::optional<qint64> after)
{
    // Keys 100 and 160 give 130; 100 and 101 give 100, as the division drops the half.
    if (before && after)
        return *before + (*after - *before) / 2;
    if (before)
        return *before + Step;
    if (after)
        return *after - Step;
    return KeyOfTime(Clock::Now());
}
