/*
 * Parses each row's portable text into one key combination and compares the verdict of
 * IsAllowedGlobalHotkey with the row's flag.
 */
#include "config/HotkeyRule.h"

#include <QKeySequence>
#include <gtest/gtest.h>

namespace {

struct THotkeyCase
{
    const char* Text;
    bool Allowed;
};

// gtest finds this overload by argument-dependent lookup and prints the text in place of the
// struct's raw bytes.
void PrintTo(const THotkeyCase& c, std::ostream* out)
{
    *out << c.Text;
}

class HotkeyRule : public ::testing::TestWithParam<THotkeyCase>
{
};

TEST_P(HotkeyRule, AKeyThatTypesNeedsCtrlAltOrSuper)
{
    const QKeySequence sequence =
        QKeySequence::fromString(QString::fromLatin1(GetParam().Text), QKeySequence::PortableText);
    // Has to be fatal, because sequence[0] is read next.
    ASSERT_EQ(sequence.count(), 1);
    EXPECT_EQ(IsAllowedGlobalHotkey(sequence[0]), GetParam().Allowed);
}

// Shift alone does not help, as Shift+A still types a letter. Tab, Down and Del are refused bare
// too, although they print nothing, while F1 to F35, Print, Pause, ScrollLock and SysReq pass
// without a modifier.
INSTANTIATE_TEST_SUITE_P(
    Keys, HotkeyRule,
    ::testing::Values(
        THotkeyCase{"A", false}, THotkeyCase{"n", false}, THotkeyCase{"7", false},
        THotkeyCase{"Shift+A", false}, THotkeyCase{"Space", false},
        THotkeyCase{"Shift+Space", false}, THotkeyCase{"Tab", false}, THotkeyCase{"Return", false},
        THotkeyCase{"Esc", false}, THotkeyCase{"Down", false}, THotkeyCase{"Del", false},
        THotkeyCase{"Home", false}, THotkeyCase{"Menu", false}, THotkeyCase{",", false},
        THotkeyCase{"Ctrl+A", true}, THotkeyCase{"Alt+7", true}, THotkeyCase{"Meta+N", true},
        THotkeyCase{"Ctrl+Alt+N", true}, THotkeyCase{"Ctrl+Shift+Space", true},
        THotkeyCase{"Alt+Down", true}, THotkeyCase{"F1", true}, THotkeyCase{"F12", true},
        THotkeyCase{"F35", true}, THotkeyCase{"Shift+F5", true}, THotkeyCase{"Print", true},
        THotkeyCase{"Pause", true}, THotkeyCase{"ScrollLock", true}, THotkeyCase{"SysReq", true}));

} // namespace
