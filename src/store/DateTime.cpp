/*
 * Converts between the day-count encoding, Qt's date types and the two stored forms, number and
 * text. Compose builds a value from a whole day and milliseconds, and Split takes it apart again;
 * both mirror the time of day before the base day. The text parsers yield optionals, so that a
 * malformed part can be told from a real 0 until DateTimeFromStoredText decides. Values read from
 * storage pass IsRepresentable before they are handed out.
 */
#include "store/DateTime.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr qint64 MSecsPerDay = 86'400'000;
constexpr double StoredJulianThreshold = 1721059.5;

QDate BaseDate()
{
    return QDate(1899, 12, 30);
}

// Puts a day count and a time of day together in the date-time encoding:
// before the base day the time of day is subtracted from the (negative) day.
TDateTime Compose(qint64 days, qint64 msecsOfDay)
{
    const double time = double(msecsOfDay) / double(MSecsPerDay);
    // Day 1 at 06:00 is 1 + 0.25 = 1.25, and day -1 at 06:00 is -1 - 0.25 = -1.25.
    return days >= 0 ? double(days) + time : double(days) - time;
}

struct TDayAndTime
{
    QDate Date;
    qint64 MSecs;
};

TDayAndTime Split(TDateTime value)
{
    // Truncation and the absolute value undo Compose on both sides of the base day: -1.25 gives
    // day -1 and 0.25 of a day, 21,600,000 ms.
    const double days = std::trunc(value);
    qint64 msecs = std::llround(std::fabs(value - days) * double(MSecsPerDay));
    QDate date = BaseDate().addDays(qint64(days));
    // Rounding can fill the day: a fraction of 0.999999999 is 86,399,999.91 ms and rounds to
    // 86,400,000, which no time of day can hold. It becomes 00:00 of the following day.
    if (msecs >= MSecsPerDay) {
        date = date.addDays(1);
        msecs -= MSecsPerDay;
    }
    return {date, msecs};
}

bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A run of decimal digits forming the whole of text.
std::optional<int> Number(std::string_view text)
{
    int value = 0;
    // Nine digits reach 999,999,999 at most, which fits an int, so the conversion below cannot
    // overflow and its result needs no check.
    if (!AllDigits(text) || text.size() > 9)
        return std::nullopt;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Splits text at every separator; gives nothing unless there are exactly count parts.
template <std::size_t Count>
std::optional<std::array<std::string_view, Count>> Fields(std::string_view text, char separator)
{
    std::array<std::string_view, Count> fields;
    for (std::size_t i = 0; i < Count; ++i) {
        const std::size_t end = text.find(separator);
        const bool last = i + 1 == Count;
        // Each part but the last must be followed by a separator, and the last must contain none.
        // For three parts, "1-2" fails at the second and "1-2-3-4" at the third.
        if (last != (end == std::string_view::npos))
            return std::nullopt;
        fields[i] = text.substr(0, end);
        if (!last)
            text.remove_prefix(end + 1);
    }
    return fields;
}

std::optional<qint64> DaysOfIsoDate(std::string_view text)
{
    const auto fields = Fields<3>(text, '-');
    if (!fields)
        return std::nullopt;
    const auto year = Number((*fields)[0]);
    const auto month = Number((*fields)[1]);
    const auto day = Number((*fields)[2]);
    if (!year || !month || !day)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::nullopt;
    return BaseDate().daysTo(date);
}

std::optional<qint64> MSecsOfIsoTime(std::string_view text)
{
    // The fraction of a second, cut to the millisecond.
    qint64 msecs = 0;
    if (const std::size_t point = text.find('.'); point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        if (!AllDigits(fraction))
            return std::nullopt;
        // Missing digits count as 0 and those after the third are dropped: ".5" gives 500 and
        // ".1239" gives 123.
        for (std::size_t i = 0; i < 3; ++i)
            msecs = msecs * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
        text = text.substr(0, point);
    }
    const auto fields = Fields<3>(text, ':');
    if (!fields)
        return std::nullopt;
    const auto hours = Number((*fields)[0]);
    const auto minutes = Number((*fields)[1]);
    const auto seconds = Number((*fields)[2]);
    // Upper limits are enough, because Number accepts digits only and so gives nothing negative.
    if (!hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    return ((qint64(*hours) * 60 + *minutes) * 60 + *seconds) * 1000 + msecs;
}

} // namespace

TDateTime DateTimeFromQDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    const QDateTime local = value.toLocalTime();
    // Calendar day and clock time are taken separately, so a day of 23 or 25 hours does not shift
    // the result.
    return Compose(BaseDate().daysTo(local.date()), local.time().msecsSinceStartOfDay());
}

bool IsRepresentable(TDateTime value)
{
    // The whole part of the value must be a day from -9999-01-01 to 9999-12-31.
    static const double dayBeforeFirst = double(BaseDate().daysTo(QDate(-9999, 1, 1)) - 1);
    static const double dayAfterLast = double(BaseDate().daysTo(QDate(10000, 1, 1)));
    // Both bounds are exclusive because the whole part truncates towards zero: half a day above
    // the lower bound already belongs to the first day, and half a day below the upper one to the
    // last.
    return std::isfinite(value) && value > dayBeforeFirst && value < dayAfterLast;
}

QDateTime QDateTimeFromDateTime(TDateTime value)
{
    // Must come before Split, whose conversion to qint64 is undefined for NaN or 1e300.
    if (!IsRepresentable(value))
        return {};
    const TDayAndTime parts = Split(value);
    return QDateTime(parts.Date, QTime::fromMSecsSinceStartOfDay(int(parts.MSecs)));
}

TDateTime DateTimeFromQDate(const QDate& value)
{
    return value.isValid() ? double(BaseDate().daysTo(value)) : 0;
}

QDate QDateFromDateTime(TDateTime value)
{
    return IsRepresentable(value) ? Split(value).Date : QDate();
}

TDateTime DateOf(TDateTime value)
{
    return std::trunc(value);
}

double StoredFromDateTime(TDateTime value)
{
    return value + JulianDayOfBase;
}

TDateTime DateTimeFromStoredNumber(double stored)
{
    // A stored 2460000.5 becomes 44982, while a stored 44982 lies below the threshold and stays as
    // it is.
    const TDateTime value = stored > StoredJulianThreshold ? stored - JulianDayOfBase : stored;
    return IsRepresentable(value) ? value : 0;
}

TDateTime DateTimeFromStoredText(std::string_view stored)
{
    const std::size_t separator = stored.find_first_of("T ");
    const std::string_view datePart = stored.substr(0, separator);
    // Each part fails on its own: "x 12:00:00" gives day 0 and half a day, so 0.5.
    const auto days = DaysOfIsoDate(datePart).value_or(0);
    qint64 msecs = 0;
    if (separator != std::string_view::npos)
        msecs = MSecsOfIsoTime(stored.substr(separator + 1)).value_or(0);
    const TDateTime value = Compose(days, msecs);
    return IsRepresentable(value) ? value : 0;
}
