#pragma once

#include <QDate>
#include <QString>

// The weekly rhythm of the update check, from the date of the last successful
// check as stored ("yyyy-mm-dd").

// The stored text of a check date.
QString CheckDateText(const QDate& date);

// True when a check is due today: no stored date, a text that is no such
// date, a date seven or more days back, or a date in the future.
bool UpdateCheckDue(const QString& lastCheck, const QDate& today);
