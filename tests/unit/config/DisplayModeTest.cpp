/*
 * Pins how a stored display mode turns into a label and into a pair of colours. Both lookups match
 * the case exactly but fall back differently: an unknown value is labelled System, yet it gets
 * white text on black and not the System colours.
 */
#include "config/DisplayMode.h"

#include "QStringPrinter.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(DisplayMode, TheStoredValuesAreListedWithTheirLabels)
{
    // Joining each value with its label lets one comparison fix the list's contents, its order and
    // its labels.
    QStringList labels;
    for (const char* value : arLstClesIni)
        labels << QString::fromLatin1(value) + u'=' + DisplayModeLabel(QString::fromLatin1(value));
    EXPECT_EQ(labels, QStringList({QStringLiteral("System=System"),
                                   QStringLiteral("BlackWhite=Black And White"),
                                   QStringLiteral("WhiteBlack=White and Black")}));
}

TEST(DisplayMode, AnyOtherValueIsLabelledSystem)
{
    for (const char* value : {"", "blackwhite", "WHITEBLACK", "Purple"})
        EXPECT_EQ(DisplayModeLabel(QString::fromLatin1(value)), QStringLiteral("System")) << value;
}

TEST(DisplayMode, ColoursComeFromAnExactMatchElseWhiteOnBlack)
{
    // "system" in lower case gets the fallback pair, which is the same as that of WhiteBlack.
    const struct
    {
        const char* Value;
        TColor Background;
        TColor Text;
    } cases[] = {
        {"System", clWindow, clWindowText}, {"BlackWhite", clWhite, clBlack},
        {"WhiteBlack", clBlack, clWhite},   {"system", clBlack, clWhite},
        {"blackwhite", clBlack, clWhite},   {"", clBlack, clWhite},
        {"Purple", clBlack, clWhite},
    };
    for (const auto& c : cases) {
        const TDisplayColors colors = DisplayModeColors(QString::fromLatin1(c.Value));
        EXPECT_EQ(colors.Background, c.Background) << c.Value;
        EXPECT_EQ(colors.Text, c.Text) << c.Value;
    }
}

} // namespace
