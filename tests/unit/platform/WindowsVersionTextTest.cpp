/*
 * Checks how raw Windows version values become the product line, the version line and a numeric
 * build. Values() packs five Latin-1 strings into a TWindowsVersionValues, and each TCase pairs
 * such a set with the two expected lines. Empty strings stand for values that are absent.
 */
#include "platform/WindowsVersionText.h"

#include <gtest/gtest.h>

namespace {

struct TCase
{
    Platform::TWindowsVersionValues Values;
    const char* Product;
    const char* Version;
};

class WindowsVersionText : public ::testing::TestWithParam<TCase>
{
};

TEST_P(WindowsVersionText, GivesTheProductAndVersionLines)
{
    EXPECT_EQ(Platform::WindowsProductText(GetParam().Values),
              QString::fromLatin1(GetParam().Product));
    EXPECT_EQ(Platform::WindowsVersionText(GetParam().Values),
              QString::fromLatin1(GetParam().Version));
}

// The argument order is product, build, display version, release id, then the revision that
// follows the build number after a dot.
Platform::TWindowsVersionValues Values(const char* product, const char* build, const char* display,
                                       const char* release, const char* ubr)
{
    return {QString::fromLatin1(product), QString::fromLatin1(build), QString::fromLatin1(display),
            QString::fromLatin1(release), QString::fromLatin1(ubr)};
}

// Build 22000 turns "Windows 10" into "Windows 11" and 19045 does not; a server name stays even at
// 22621. The display version wins over the release id, so "22H2" hides "2009". With neither, the
// line is just the build, and with no build it is the release alone.
INSTANTIATE_TEST_SUITE_P(
    Registry, WindowsVersionText,
    ::testing::Values(
        // A Windows 11 machine still calls itself Windows 10 in ProductName.
        TCase{Values("Windows 10 Pro", "22631", "23H2", "", "4460"), "Windows 11 Pro",
              "23H2 (build 22631.4460)"},
        TCase{Values("Windows 10 Pro", "22000", "", "", ""), "Windows 11 Pro", "build 22000"},
        TCase{Values("Windows 10 Pro", "19045", "22H2", "2009", ""), "Windows 10 Pro",
              "22H2 (build 19045)"},
        TCase{Values("Windows Server 2022 Standard", "22621", "", "", ""),
              "Windows Server 2022 Standard", "build 22621"},
        // Case counts for the renaming.
        TCase{Values("windows 10 Home", "22631", "", "", ""), "windows 10 Home", "build 22631"},
        TCase{Values("Windows 10 Home", "", "", "1909", ""), "Windows 10 Home", "1909"},
        TCase{Values("Windows 10 Home", "18363", "", "1909", ""), "Windows 10 Home",
              "1909 (build 18363)"},
        TCase{Values("Windows 10 Home", "abc", "", "", ""), "Windows 10 Home", "build abc"},
        TCase{Values("", "", "", "", ""), "Windows", ""}));

TEST(WindowsBuildNumber, IsZeroForAnEmptyOrNonNumericBuild)
{
    EXPECT_EQ(Platform::WindowsBuildNumber(Values("", "22631", "", "", "")), 22631);
    EXPECT_EQ(Platform::WindowsBuildNumber(Values("", "", "", "", "")), 0);
    // Trailing letters make the whole text non-numeric: "22631a" gives 0, not 22631.
    EXPECT_EQ(Platform::WindowsBuildNumber(Values("", "22631a", "", "", "")), 0);
}

} // namespace
