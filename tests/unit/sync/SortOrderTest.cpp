// The manual order across programs: sort keys of items and the value sent
// for a task moved between two others.
#include "sync/SortOrder.h"

#include "store/Clock.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Takes the moment in UTC and stores it as local time, so the expected numbers hold in whatever
// time zone the test runs.
TDateTime LocalOfUtc(const QDateTime& utc)
{
    return DateTimeFromQDateTime(utc.toLocalTime());
}

TEST(SortOrder, AnItemWithoutSortOrderSortsByItsCreation)
{
    TItem moved;
    moved.Pos = -120;
    moved.DateCreation = LocalOfUtc(QDateTime(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc()));
    // A Pos other than 0 is the key itself, negative values included; the creation date is then
    // ignored.
    EXPECT_EQ(SortKey(moved), -120);

    TItem unmoved = moved;
    unmoved.Pos = 0;
    // With Pos 0 the key is the creation in seconds since 2001-01-01 UTC: 10592 days of 86400 s up
    // to 2030-01-01 make 915148800.
    EXPECT_EQ(SortKey(unmoved), 915148800);
    unmoved.DateCreation =
        LocalOfUtc(QDateTime(QDate(2001, 1, 1), QTime(0, 1, 40), QTimeZone::utc()));
    EXPECT_EQ(SortKey(unmoved), 100);
}

TEST(SortOrder, AMovedTaskGoesBetweenItsNeighbours)
{
    struct TCase
    {
        std::optional<qint64> Before;
        std::optional<qint64> After;
        qint64 Expected;
    };
    // Between two neighbours it is the middle, rounded down to 100 when 100 and 101 leave no room.
    // With one neighbour it is 60 beyond it, on the open side.
    for (const TCase& c : {TCase{100, 200, 150}, TCase{-300, -100, -200}, TCase{100, 101, 100},
                           TCase{100, std::nullopt, 160}, TCase{std::nullopt, 100, 40}}) {
        EXPECT_EQ(SortOrderBetween(c.Before, c.After), c.Expected)
            << c.Before.value_or(-1) << " " << c.After.value_or(-1);
    }
    Clock::SetForTests(
        [] { return QDateTime(QDate(2001, 1, 2), QTime(0, 0), QTimeZone::utc()).toLocalTime(); });
    // Without neighbours the present moment counts: one day after 2001-01-01 is 86400.
    EXPECT_EQ(SortOrderBetween(std::nullopt, std::nullopt), 86400);
    Clock::Reset();
}

} // namespace
