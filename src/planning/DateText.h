#pragma once

#include "planning/DateReader.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

// How a date field shows a day and reads back what the user typed. A
// two-digit year stands for the year in the hundred years around
// referenceYear (from 50 years before to 49 after), so every shown day reads
// back as the same day.

// The day in the locale's short date format; a day outside the window of a
// two-digit year is shown with its four digits. An invalid date gives "".
QString FormatDateText(const QDate& date, const QLocale& locale, int referenceYear);

// Reads a typed day in every form of TDateReader::Read; text that is no day
// gives an invalid date.
QDate ParseDateText(const QString& text, const QLocale& locale, const QDate& today,
                    const TDateWords& words);

// Forms that read as a day, for a message that asks for one: a day in the
// short format, the same day and month without a year, a weekday's name and
// "+3".
QStringList DateTextExamples(const QLocale& locale, const QDate& today, const TDateWords& words);
