/*
 * Checks the ordering of two version texts. A table of pairs feeds one parameterised test, which
 * compares each pair in both directions.
 */
#include "update/CompareVersions.h"

#include <gtest/gtest.h>

namespace {

struct TCase
{
    const char* A;
    const char* B;
    // Exactly 1, 0 or -1, since the test compares for equality and not just for the sign.
    int Result;
};

void PrintTo(const TCase& item, std::ostream* out)
{
    *out << '"' << item.A << "\" vs \"" << item.B << '"';
}

class CompareVersions : public ::testing::TestWithParam<TCase>
{
};

TEST_P(CompareVersions, OnTheFirstThreeNumbers)
{
    const TCase& item = GetParam();
    // The leading :: is needed because the fixture class has the same name as the function under
    // test.
    EXPECT_EQ(::CompareVersions(QString::fromUtf8(item.A), QString::fromUtf8(item.B)), item.Result);
    EXPECT_EQ(::CompareVersions(QString::fromUtf8(item.B), QString::fromUtf8(item.A)),
              -item.Result);
}

// Numbers compare as numbers, so 1.10.0 is above 1.9.0. Missing parts count as 0, a fourth part is
// ignored, and a part that is no number counts as 0: "1.x" reads as 1.0.0 and is below 1.0.1.
INSTANTIATE_TEST_SUITE_P(Cases, CompareVersions,
                         ::testing::Values(TCase{"1.0.0", "1.0.0", 0}, TCase{"1.1.0", "1.0.0", 1},
                                           TCase{"1.0.1", "1.0.0", 1}, TCase{"2", "1.9.9", 1},
                                           TCase{"1.0.0.5", "1.0.0", 0},
                                           TCase{"1.0.0.5", "1.0.0.4", 0}, TCase{"1.0", "1.0.0", 0},
                                           TCase{"1.10.0", "1.9.0", 1},
                                           TCase{" 1.2.0\t", "1.2.0", 0},
                                           TCase{"1.a.0", "1.0.0", 0}, TCase{"1.x", "1.0.1", -1},
                                           TCase{"", "0.0.0", 0}, TCase{"10.0.0", "9.99.99", 1},
                                           TCase{"1.0.0-beta", "1.0.0", 0}));

} // namespace
