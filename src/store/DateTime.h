#pragma once

#include <QDate>
#include <QDateTime>
#include <string_view>

// A date-time counts days since 1899-12-30 in local wall-clock time; the
// fraction is the time of day. 0 stands for a missing value. Before the base
// day the whole part counts days backwards and the fraction's magnitude is the
// time of day (-1.25 is 1899-12-29 06:00).
using TDateTime = double;

// Whether a date-time lies from -9999-01-01 to 9999-12-31, years of at most
// four digits. Others (1e300, infinity, NaN) count as no date.
bool IsRepresentable(TDateTime value);

// A QDateTime in any time zone setting, taken as its local wall-clock moment, to the
// millisecond. An invalid QDateTime gives 0.
TDateTime DateTimeFromQDateTime(const QDateTime& value);
// The local wall-clock moment of a date-time, rounded to the millisecond.
// 0 gives 1899-12-30 00:00; callers test "> 0" for a present value. A value
// that is not representable gives an invalid QDateTime.
QDateTime QDateTimeFromDateTime(TDateTime value);

// A day at 00:00. An invalid QDate gives 0.
TDateTime DateTimeFromQDate(const QDate& value);
// The day of a date-time, as QDateTimeFromDateTime gives it; invalid when
// the value is not representable.
QDate QDateFromDateTime(TDateTime value);

// The day of a date-time: the time of day dropped, truncating towards zero.
TDateTime DateOf(TDateTime value);

// The database stores a date-time as the Julian day number of the local
// wall-clock moment: the date-time plus 2415018.5. No time zone is applied.
inline constexpr double JulianDayOfBase = 2415018.5;
double StoredFromDateTime(TDateTime value);

// Reading a date-time column back. A NULL reads as 0.
// A number above 1721059.5 is a Julian day number; one of 1721059.5 or less
// is taken as a date-time as it is. A value that is not representable
// reads as 0 (no date).
TDateTime DateTimeFromStoredNumber(double stored);
// Text is an ISO 8601 date "year-month-day", optionally followed by "T" or a
// blank and a time "hours:minutes:seconds" with an optional fraction after a
// point. The date part or the time part that does not parse counts as 0; a
// date that is not representable reads as 0.
TDateTime DateTimeFromStoredText(std::string_view stored);
