#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <array>

// How a date edit shows a day and reads back what the user typed. A two-digit
// year stands for the year in the hundred years around referenceYear (from 50
// years before to 49 after), so every shown day reads back as the same day.

// The words that name a day relative to today, in the program's language.
struct TDateWords
{
    QString Today;
    QString Tomorrow;
    // Monday first.
    std::array<QString, 7> Weekdays;
};

// The day in the locale's short date format; a day outside the window of a
// two-digit year is shown with its four digits. An invalid date gives "".
QString FormatDateText(const QDate& date, const QLocale& locale, int referenceYear);

// Reads a typed day, blanks around it ignored, letter case and accents not
// minded:
// - the locale's short date format (leading zeros optional, the year with two
//   or four digits, the window of two-digit years around today's year);
// - day, month and year in the order of that format, separated by "/", "."
//   or "-";
// - ISO year-month-day;
// - the word for today or tomorrow, a weekday (its whole name or at least its
//   first two letters, without ambiguity): the next such day after today;
// - "+N": N days after today.
// Text that is no day gives an invalid date.
QDate ParseDateText(const QString& text, const QLocale& locale, const QDate& today,
                    const TDateWords& words);
