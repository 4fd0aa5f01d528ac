/*
 * Checks the conversions between TDateTime, a count of days with the time as a fraction, and
 * QDateTime, QDate, and the numbers and texts found in a database. Day 0 is 1899-12-30. The tests
 * also fix what happens to values that are no date, which mostly become 0 or an invalid Qt value,
 * and how Clock can be replaced and restored.
 */
#include "store/DateTime.h"

#include "QtPrinters.h"
#include "store/Clock.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct TMoment
{
    QDateTime Moment;
    TDateTime Value;
};

TEST(DateTime, QDateTimeRoundTrips)
{
    // Before day 0 the fraction still counts forward from midnight: -1.25 is day -1 at 06:00, not
    // six hours earlier than day -1. Times are fractions of 86400 seconds.
    const TMoment cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2},
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0)), 45352},
        {QDateTime(QDate(2024, 3, 1), QTime(18, 0)), 45352.75},
        {QDateTime(QDate(2024, 3, 1), QTime(6, 0, 0, 500)), 45352.25 + 0.5 / 86400},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1, 1, 1), QTime(0, 0)), -693593},
        {QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), 2958465 + 86399.999 / 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Moment.toString(Qt::ISODateWithMs).toStdString());
        EXPECT_DOUBLE_EQ(DateTimeFromQDateTime(c.Moment), c.Value);
        EXPECT_EQ(QDateTimeFromDateTime(c.Value), c.Moment);
        EXPECT_EQ(QDateFromDateTime(c.Value), c.Moment.date());
        // DateOf drops the time by truncation, which matches the day of the QDate for negative
        // values too.
        EXPECT_EQ(DateTimeFromQDate(c.Moment.date()), DateOf(c.Value));
    }
}

TEST(DateTime, ValuesOutsideTheFourDigitYearsAreNoDate)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const double huge[] = {
        1e300, -1e300, infinity, -infinity, std::numeric_limits<double>::quiet_NaN(), 9.3e18};
    // 9.3e18 is finite but larger than a 64-bit integer can hold, so the range has to be checked
    // before a conversion to an integer.
    for (const double value : huge) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(IsRepresentable(value));
        EXPECT_FALSE(QDateFromDateTime(value).isValid());
        EXPECT_FALSE(QDateTimeFromDateTime(value).isValid());
        // Read back from the file, such a value is no date.
        EXPECT_EQ(DateTimeFromStoredNumber(value), 0);
        EXPECT_EQ(DateTimeFromStoredNumber(StoredFromDateTime(value)), 0);
    }
    for (const QDate& outside : {QDate(10000, 1, 1), QDate(-10000, 12, 31)}) {
        // Moves the value to noon of the same day: for negative values the time is subtracted, as
        // in -1.25.
        const TDateTime value = DateTimeFromQDate(outside) + (outside.year() > 0 ? 0.5 : -0.5);
        EXPECT_FALSE(IsRepresentable(value)) << value;
        EXPECT_FALSE(QDateFromDateTime(value).isValid()) << value;
    }
    EXPECT_EQ(DateTimeFromStoredText("99999-01-01"), 0);
    // The first and the last day are still days.
    for (const QDate& day : {QDate(-9999, 1, 1), QDate(9999, 12, 31)})
        EXPECT_EQ(QDateFromDateTime(DateTimeFromQDate(day) + (day.year() > 0 ? 0.5 : -0.5)), day);
}

TEST(DateTime, MomentsAreTakenAsLocalWallClockTime)
{
    const QDateTime local(QDate(2024, 7, 14), QTime(9, 15));
    // The same instant given in UTC is converted to local time first, so both give the same
    // number.
    EXPECT_EQ(DateTimeFromQDateTime(local.toUTC()), DateTimeFromQDateTime(local));
    // An invalid moment or date becomes 0, the same value as 1899-12-30.
    EXPECT_EQ(DateTimeFromQDateTime(QDateTime()), 0);
    EXPECT_EQ(DateTimeFromQDate(QDate()), 0);
}

TEST(DateTime, RoundingToTheMillisecondCanReachTheNextDay)
{
    // The value lies about 8.6 microseconds before midnight, so rounding to the millisecond
    // carries into March 2. The date function must round as well, or the two would disagree about
    // the day.
    EXPECT_EQ(QDateTimeFromDateTime(45352.9999999999), QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
    EXPECT_EQ(QDateFromDateTime(45352.9999999999), QDate(2024, 3, 2));
}

TEST(DateTime, DateOfTruncatesTowardsZero)
{
    const struct
    {
        TDateTime Value;
        TDateTime Day;
    } cases[] = {{45352.75, 45352}, {45352, 45352}, {-1.25, -1}, {-0.5, 0}, {0, 0}};
    // -0.5 gives 0, whereas rounding down would give -1.
    for (const auto& c : cases)
        EXPECT_EQ(DateOf(c.Value), c.Day) << c.Value;
}

TEST(DateTime, StoredNumbersAreJulianDaysAboveTheThreshold)
{
    // The offset between the two scales is 2415018.5: 45352 + 2415018.5 = 2460370.5.
    EXPECT_EQ(StoredFromDateTime(45352), 2460370.5);
    EXPECT_EQ(StoredFromDateTime(45352.75), 2460371.25);
    // 1721059.5 itself is taken as a plain day count, and only numbers above it have the offset
    // subtracted. That is why 45352.25 and -10.5 come back unchanged.
    const struct
    {
        double Stored;
        TDateTime Value;
    } cases[] = {
        {2460370.5, 45352},     {2460371.25, 45352.75}, {1721059.75, 1721059.75 - 2415018.5},
        {1721059.5, 1721059.5}, {45352.25, 45352.25},   {0, 0},
        {-10.5, -10.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(DateTimeFromStoredNumber(c.Stored), c.Value) << c.Stored;
}

TEST(DateTime, StoredTextIsReadAsAnIsoDateWithAnOptionalTime)
{
    // Date and time are parsed separately. "2024-02-30 06:00:00" has no valid date but a valid
    // time, hence 0.25, while "18:00" lacks seconds and leaves only the day. Digits after the
    // milliseconds are cut off, so .2509 reads as .250.
    const struct
    {
        const char* Stored;
        TDateTime Value;
    } cases[] = {
        {"2024-03-01", 45352},
        {"2024-03-01T18:00:00", 45352.75},
        {"2024-03-01 18:00:00", 45352.75},
        {"2024-03-01 06:00:00.5", 45352.25 + 0.5 / 86400},
        {"2024-03-01 06:00:00.250", 45352.25 + 0.25 / 86400},
        {"2024-03-01 06:00:00.2509", 45352.25 + 0.25 / 86400},
        {"1899-12-29 06:00:00", -1.25},
        // The part that does not parse counts as 0.
        {"2024-03-01 25:00:00", 45352},
        {"2024-03-01 18:00", 45352},
        {"2024-03-01T18:00:00Z", 45352},
        {"2024-02-30 06:00:00", 0.25},
        {"2024/03/01", 0},
        {"01-03-2024x", 0},
        {"", 0},
        {"not a date", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(DateTimeFromStoredText(c.Stored), c.Value) << c.Stored;
}

TEST(Clock, TestsCanMoveNowAndToday)
{
    // One second before midnight: Today must still be the day of Now, without its time.
    Clock::SetForTests([] { return QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59)); });
    EXPECT_EQ(QDateTimeFromDateTime(Clock::Now()), QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59)));
    EXPECT_EQ(Clock::Today(), 45352);

    // Puts the real clock back, so the replacement does not leak into later tests.
    Clock::Reset();
    EXPECT_EQ(QDateFromDateTime(Clock::Today()), QDate::currentDate());
}

} // namespace
