#pragma once

#include "store/Item.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The UID a task is known by in iCalendar (export and sync alike), made of
// its id and creation stamp: the same task gets the same UID every time,
// another task never gets it.
QString StableUid(const TItem& item);

// The UID of a task: the one syncUids holds for it (the UID its server
// item has), else its StableUid.
QString UidOf(const TItem& item, const QHash<qint64, QString>& syncUids);

// The same rule in SQL, over the stored columns named id and created (a
// stored date-time: a Julian day number, an older plain date-time or ISO
// text), so that the database can give a task its UID in the statement that
// writes it.
QByteArray StableUidSql(const char* id, const char* created);
