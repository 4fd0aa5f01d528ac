/*
 * Checks the rule that decides from a stored date text whether an update check is due, and the
 * conversion of a date into such text.
 */
#include "update/CheckSchedule.h"

#include <gtest/gtest.h>

namespace {

struct TCase
{
    const char* Stored;
    bool Due;
};

// GoogleTest finds this by argument type and shows the stored text when a case fails.
void PrintTo(const TCase& item, std::ostream* out)
{
    *out << '"' << item.Stored << '"';
}

class CheckSchedule : public ::testing::TestWithParam<TCase>
{
};

// Today is 2024-05-10.
TEST_P(CheckSchedule, DueAfterSevenDaysOrOnAnUnusableDate)
{
    EXPECT_EQ(UpdateCheckDue(QString::fromUtf8(GetParam().Stored), QDate(2024, 5, 10)),
              GetParam().Due);
}

// 2024-05-04 is six days back and not yet due, 2024-05-03 is seven days back and due. A date after
// today, a month 13, free text and an empty text all count as due.
INSTANTIATE_TEST_SUITE_P(Cases, CheckSchedule,
                         ::testing::Values(TCase{"", true}, TCase{"last week", true},
                                           TCase{"2024-05-10", false}, TCase{"2024-05-04", false},
                                           TCase{"2024-05-03", true}, TCase{"2023-05-10", true},
                                           TCase{"2024-05-11", true}, TCase{"2024-13-01", true}));

TEST(CheckSchedule, DateText)
{
    EXPECT_EQ(CheckDateText(QDate(2024, 5, 17)), QStringLiteral("2024-05-17"));
    // The year is padded to four digits, so 987 becomes "0987".
    EXPECT_EQ(CheckDateText(QDate(987, 1, 2)), QStringLiteral("0987-01-02"));
}

} // namespace
