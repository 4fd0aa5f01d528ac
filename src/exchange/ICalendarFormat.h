#pragma once

#include "exchange/ExchangeTask.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

// iCalendar (RFC 5545) through libical: one VTODO a task with UID, SUMMARY,
// DESCRIPTION, STATUS and COMPLETED, DUE as a date, PRIORITY (1, 3, 6, 9 for
// do, plan, delegate, eliminate), CREATED, LAST-MODIFIED and
// X-APPLE-SORT-ORDER for the manual position. The reader takes the VTODOs of
// any program and ignores the other components and properties.
QByteArray WriteICalendar(const std::vector<const TItem*>& tasks,
                          const QHash<qint64, QString>& syncUids);
std::vector<TExchangeTask> ReadICalendar(const QByteArray& data);
