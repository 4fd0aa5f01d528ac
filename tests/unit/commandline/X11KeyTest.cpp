/*
 * Each row's portable shortcut text is parsed by QKeySequence, its key is handed to
 * Platform::X11KeyOf, and the key symbol and modifier mask that come back are compared with the
 * row's numbers.
 */
#include "platform/GlobalShortcut.h"

#include <QKeySequence>
#include <gtest/gtest.h>

namespace {

struct TKeyCase
{
    const char* Text;
    quint32 KeySym;
    quint16 Modifiers;
};

class X11KeyTest : public testing::TestWithParam<TKeyCase>
{
};

// Masks: Shift 1, Control 4, Alt (Mod1) 8, Meta (Mod4) 64.
TEST_P(X11KeyTest, MapsThePortableTextToTheKeySymbolAndTheModifierMask)
{
    const TKeyCase& c = GetParam();
    const QKeySequence sequence = QKeySequence::fromString(QString::fromLatin1(c.Text));
    // Fatal on purpose, since sequence[0] is read next and needs a parsed key.
    ASSERT_EQ(sequence.count(), 1) << c.Text;
    const Platform::TX11Key key = Platform::X11KeyOf(sequence[0]);
    EXPECT_EQ(key.KeySym, c.KeySym) << c.Text;
    EXPECT_EQ(key.Modifiers, c.Modifiers) << c.Text;
}

// Letters give the lower-case symbol even with Shift: "Ctrl+Alt+N" is 0x6e with 4 | 8 = 12.
// "Volume Up" yields symbol 0 but keeps its mask.
INSTANTIATE_TEST_SUITE_P(
    Keys, X11KeyTest,
    testing::Values(TKeyCase{"Ctrl+Alt+N", 0x6e, 4 | 8}, TKeyCase{"Meta+Shift+a", 0x61, 64 | 1},
                    TKeyCase{"Ctrl+F12", 0xffc9, 4}, TKeyCase{"F1", 0xffbe, 0},
                    TKeyCase{"Alt+7", 0x37, 8}, TKeyCase{"Ctrl+Space", 0x20, 4},
                    TKeyCase{"Ctrl+Alt+Down", 0xff54, 4 | 8}, TKeyCase{"Ctrl+,", 0x2c, 4},
                    TKeyCase{"Ctrl+Del", 0xffff, 4}, TKeyCase{"Ctrl+Volume Up", 0, 4}));

} // namespace
