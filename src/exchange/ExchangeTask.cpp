/*
 * Derives a UID from Id and creation time alone; editing other fields keeps it.
 */
#include "exchange/ExchangeTask.h"

#include <cmath>

QString StableUid(const TItem& item)
{
    // Days become whole milliseconds: 1.5 gives 129600000.
    const auto createdMs = qint64(std::llround(item.DateCreation * 86400000.0));
    return QStringLiteral("notavo-%1-%2").arg(item.Id).arg(createdMs);
}
