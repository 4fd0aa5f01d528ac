#pragma once

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The words that name a day relative to today, each in the program's
// language and in English.
struct TDateWords
{
    QStringList Today;
    QStringList Tomorrow;
    // Monday first.
    std::array<QStringList, 7> Weekdays;
};

// A pattern for a date written with numbers, and which field each of its
// captures holds.
enum class TDateField
{
    Day,
    Month,
    Year
};
struct TNumericDateFormat
{
    QRegularExpression Pattern;
    QList<TDateField> Fields;
};

// Reads a typed day in one locale with one set of day words; built once and
// kept, its patterns are compiled once. Letter case and accents are not
// minded, blanks around the text are ignored. A two-digit year stands for
// the year in the hundred years around today's year (from 50 years before to
// 49 after). Text that is no day gives an invalid date.
class TDateReader final
{
public:
    TDateReader(const QLocale& locale, const TDateWords& words);

    // How a weekday may be written: its whole name only, or also its first
    // letters (at least two, an ending "." allowed, shared by no other day).
    enum class TNames
    {
        Whole,
        Shortened
    };

    // Every form: Numbers, then Words with shortened names, then DaysLater.
    QDate Read(const QString& text, const QDate& today) const;

    // - the locale's short date format (leading zeros optional, the year with
    //   two or four digits);
    // - day, month and year in the order of that format, separated by "/",
    //   "." or "-"; day and month the other way round when only that order
    //   gives a day;
    // - ISO year-month-day;
    // - day and month without a year, in the locale's order, separated by "/"
    //   or by "." with an ending "." ("24.12."): the next such day from
    //   today on (the other order again when only it gives a day).
    QDate ReadNumbers(const QString& text, const QDate& today) const;
    // The word for today or tomorrow, or a weekday: the next such day after
    // today (a week on for today's).
    QDate ReadWords(const QString& text, const QDate& today, TNames names) const;
    // "+N": N days after today.
    static QDate ReadDaysLater(const QString& text, const QDate& today);

private:
    QDate ReadWithYear(const QString& text, int referenceYear) const;
    QDate ReadWithoutYear(const QString& text, const QDate& today) const;
    QDate ReadWeekday(const QString& folded, const QDate& today, TNames names) const;

    QLocale FLocale;
    QString FShortFormat;
    // The short format as a pattern; none when it names days or months.
    std::optional<TNumericDateFormat> FOwnFormat;
    // Day, month and year in the short format's order, separated by "/",
    // "." and "-".
    std::array<TNumericDateFormat, 3> FSeparated;
    // Day and month in that order: "d/M" and "d.M.".
    std::array<TNumericDateFormat, 2> FWithoutYear;
    // The day words lower case, without accents.
    QStringList FToday;
    QStringList FTomorrow;
    std::array<QStringList, 7> FWeekdays;
};

// Text folded for comparison: lower case, accents and other marks dropped, a
// typographic apostrophe read as a plain one, runs of blanks as one blank.
QString FoldedText(const QString& text);
