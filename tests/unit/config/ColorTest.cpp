/*
 * Checks the text form of colours in both directions and the helpers that take a colour value
 * apart. One table feeds texts to StringToColor and the result on to ColorToString, so a row fixes
 * both the spelling accepted and the one written back. A second table holds texts that must raise
 * EConvertError, a third runs through the named colours, and the last tests cover the channel
 * bytes and the system colour range.
 */
#include "config/Color.h"

#include "QStringPrinter.h"
#include "config/Settings.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

// An accepted text, the value it stands for and the text written for that value. Written differs
// from Text wherever the stored spelling is not the normal one.
struct TColorTextCase
{
    const char* Text;
    TColor Value;
    const char* Written;
};

// Quotes the text in gtest's output, so blanks at its ends and an empty text can be seen.
std::ostream& operator<<(std::ostream& out, const TColorTextCase& c)
{
    return out << '"' << c.Text << '"';
}

class ColorTextForm : public ::testing::TestWithParam<TColorTextCase>
{
};

TEST_P(ColorTextForm, ReadsTheTextAndWritesTheNormalisedForm)
{
    const TColorTextCase& c = GetParam();
    const TColor color = StringToColor(QString::fromUtf8(c.Text));
    EXPECT_EQ(color, c.Value);
    // The written text depends on the value alone, so "255", "CLRED" and "clRed" all come back as
    // "clRed".
    EXPECT_EQ(ColorToString(color), QString::fromUtf8(c.Written));
}

// A name is preferred to hex when the value has one: $80000005 is written clWindow, while the
// nameless $80000019 stays hex with eight upper-case digits. Negative decimals wrap to 32 bits:
// 4294967296 - 2147483643 = 2147483653 = 0x80000005.
INSTANTIATE_TEST_SUITE_P(Texts, ColorTextForm,
                         ::testing::Values(TColorTextCase{"clRed", 0x000000FF, "clRed"},
                                           TColorTextCase{"CLRED", 0x000000FF, "clRed"},
                                           TColorTextCase{"clcream", 0x00F0FBFF, "clCream"},
                                           TColorTextCase{"255", 0x000000FF, "clRed"},
                                           TColorTextCase{"0", 0x00000000, "clBlack"},
                                           TColorTextCase{"1193046", 0x00123456, "$00123456"},
                                           TColorTextCase{"$00123456", 0x00123456, "$00123456"},
                                           TColorTextCase{"$abcdef", 0x00ABCDEF, "$00ABCDEF"},
                                           TColorTextCase{"$1", 0x00000001, "$00000001"},
                                           TColorTextCase{"$FFFFFFFF", 0xFFFFFFFF, "$FFFFFFFF"},
                                           TColorTextCase{"4294967295", 0xFFFFFFFF, "$FFFFFFFF"},
                                           TColorTextCase{"clWindow", 0x80000005, "clWindow"},
                                           TColorTextCase{"CLHIGHLIGHTTEXT", 0x8000000E,
                                                          "clHighlightText"},
                                           TColorTextCase{"$80000005", 0x80000005, "clWindow"},
                                           TColorTextCase{"-2147483643", 0x80000005, "clWindow"},
                                           TColorTextCase{"$80000019", 0x80000019, "$80000019"},
                                           TColorTextCase{"$1FFFFFFF", 0x1FFFFFFF, "clNone"}));

class InvalidColorText : public ::testing::TestWithParam<const char*>
{
};

TEST_P(InvalidColorText, IsAConversionErrorNamingTheText)
{
    const QString text = QString::fromUtf8(GetParam());
    try {
        StringToColor(text);
        // Reached only when nothing was thrown. An exception of another type passes the catch
        // below and is reported by gtest as a failure.
        FAIL() << "no error for " << GetParam();
    } catch (const EConvertError& error) {
        // The message quotes the text unchanged, so the row with an accent also checks that what()
        // carries UTF-8.
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  u'"' + text + QStringLiteral("\" is not a valid color value"));
    }
}

// The range ends on both sides: 4294967296 and $100000000 are one past 32 bits, -2147483649 is one
// below the signed minimum. The empty text, a lone $ and a trailing blank are errors as well, not
// zero or a default.
INSTANTIATE_TEST_SUITE_P(Texts, InvalidColorText,
                         ::testing::Values("xyz", "", "$", "$12G4", "12a", "0x10", "cl Red",
                                           "clRed ", "$100000000", "4294967296", "-2147483649",
                                           "1.5", "rouge é"));

// Every colour name with its value, in the spelling written to the file.
struct TNamedColor
{
    const char* Name;
    TColor Value;
};

// Red sits in the lowest byte, so clRed is 0x000000FF and clBlue 0x00FF0000. No value may occur
// twice, because the test below also goes from the value back to the name. The gap at 0x80000019
// is a value without a name.
constexpr TNamedColor NamedColors[] = {
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
    {"clScrollBar", 0x80000000},
    {"clBackground", 0x80000001},
    {"clActiveCaption", 0x80000002},
    {"clInactiveCaption", 0x80000003},
    {"clMenu", 0x80000004},
    {"clWindow", 0x80000005},
    {"clWindowFrame", 0x80000006},
    {"clMenuText", 0x80000007},
    {"clWindowText", 0x80000008},
    {"clCaptionText", 0x80000009},
    {"clActiveBorder", 0x8000000A},
    {"clInactiveBorder", 0x8000000B},
    {"clAppWorkspace", 0x8000000C},
    {"clHighlight", 0x8000000D},
    {"clHighlightText", 0x8000000E},
    {"clBtnFace", 0x8000000F},
    {"clBtnShadow", 0x80000010},
    {"clGrayText", 0x80000011},
    {"clBtnText", 0x80000012},
    {"clInactiveCaptionText", 0x80000013},
    {"clBtnHighlight", 0x80000014},
    {"cl3DDkShadow", 0x80000015},
    {"cl3DLight", 0x80000016},
    {"clInfoText", 0x80000017},
    {"clInfoBk", 0x80000018},
    {"clHotLight", 0x8000001A},
    {"clGradientActiveCaption", 0x8000001B},
    {"clGradientInactiveCaption", 0x8000001C},
    {"clMenuHighlight", 0x8000001D},
    {"clMenuBar", 0x8000001E},
    {"clForm", 0x8000001F},
};

TEST(ColorNames, EveryNameReadsInAnyCaseAndIsWrittenWithItsSpelling)
{
    for (const TNamedColor& named : NamedColors) {
        const QString name = QString::fromLatin1(named.Name);
        EXPECT_EQ(StringToColor(name), named.Value) << named.Name;
        EXPECT_EQ(StringToColor(name.toUpper()), named.Value) << named.Name;
        EXPECT_EQ(StringToColor(name.toLower()), named.Value) << named.Name;
        // Checks the exact spelling, after the three reads above have ignored case.
        EXPECT_EQ(ColorToString(named.Value), name);
    }
}

TEST(ColorChannels, SplitAndJoinRedGreenBlue)
{
    EXPECT_EQ(RgbToColor(211, 47, 47), clOverdue);
    // The first argument lands in the lowest byte: 0x12, 0x34, 0x56 join to 0x00563412, the
    // reverse of the usual RRGGBB reading.
    EXPECT_EQ(RgbToColor(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(RedOf(0x00563412), 0x12);
    EXPECT_EQ(GreenOf(0x00563412), 0x34);
    EXPECT_EQ(BlueOf(0x00563412), 0x56);
    EXPECT_EQ(BlueOf(clSkyBlue), 0xF0);
}

TEST(ColorChannels, SystemColoursAreRecognisedWithTheirIndex)
{
    EXPECT_TRUE(IsSystemColor(clScrollBar));
    EXPECT_TRUE(IsSystemColor(clInfoBk));
    // The index is the value without its top bit: 0x80000018 gives 24, and clForm, 0x8000001F,
    // gives 31.
    EXPECT_EQ(SystemColorIndex(clInfoBk), 24);
    EXPECT_EQ(SystemColorIndex(clForm), 31);
    EXPECT_FALSE(IsSystemColor(clWhite));
    EXPECT_FALSE(IsSystemColor(clNone));
    EXPECT_FALSE(IsSystemColor(clDefault));
    // The top bit alone does not make a system colour: 0xFFFFFFFF has it set and is still refused.
    EXPECT_FALSE(IsSystemColor(0xFFFFFFFF));
}

} // namespace
