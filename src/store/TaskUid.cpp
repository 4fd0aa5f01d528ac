/*
 * Builds a task's UID twice, in C++ and as an SQL expression; both must round and format alike, or
 * one task would get two UIDs.
 */
#include "store/TaskUid.h"

#include <cmath>

QString StableUid(const TItem& item)
{
    // Days become whole milliseconds: 1.5 gives 129600000.
    const auto createdMs = qint64(std::llround(item.DateCreation * 86400000.0));
    return QStringLiteral("notavo-%1-%2").arg(item.Id).arg(createdMs);
}

QString UidOf(const TItem& item, const QHash<qint64, QString>& syncUids)
{
    const auto known = syncUids.constFind(item.Id);
    return known != syncUids.constEnd() ? *known : StableUid(item);
}

QByteArray StableUidSql(const char* id, const char* created)
{
    // The date-time read back as TSqliteStatement::ColumnDateTime reads it.
    const QByteArray c(created);
    // A number above the threshold is shifted to the day count of DateCreation: 2415020.0 becomes
    // 1.5. Unreadable text and NULL count as 0.
    const QByteArray days = "(CASE WHEN typeof(" + c + ") IN ('integer', 'real') THEN (CASE WHEN " +
                            c + " > 1721059.5 THEN " + c + " - 2415018.5 ELSE " + c +
                            " END) WHEN typeof(" + c + ") = 'text' THEN ifnull(julianday(" + c +
                            ") - 2415018.5, 0) ELSE 0 END)";
    return "('notavo-' || " + QByteArray(id) + " || '-' || CAST(round(" + days +
           " * 86400000.0) AS INTEGER))";
}
