/*
 * Pins down the colour arithmetic with exact channel values, chosen so that a change in rounding,
 * channel order or clamping shows. The later tests build on the earlier ones: ReadableColor is
 * judged by ContrastRatio and BlendColor, and the grey text colour is judged by the same 4.5
 * limit. System colours are resolved through a palette set up in the test, so the desktop theme
 * has no say in them.
 */
#include "ui/drawing/ColorMaths.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace {

struct TBlendCase
{
    QRgb A;
    QRgb B;
    // The share of B in the result: 0 gives A and 1 gives B.
    float T;
    QRgb Expected;
};

TEST(ColorMaths, BlendRoundsEachChannelHalfToEven)
{
    // Ties go to the even neighbour: 127.5 becomes 128, 0.5 becomes 0, 2.5 becomes 2 and 3.5
    // becomes 4. Rounding halves up would break the second and third rows.
    const TBlendCase cases[] = {
        {qRgb(0, 0, 0), qRgb(255, 255, 255), 0.5f, qRgb(128, 128, 128)},
        {qRgb(1, 2, 3), qRgb(0, 0, 0), 0.5f, qRgb(0, 1, 2)},
        {qRgb(5, 7, 9), qRgb(0, 0, 0), 0.5f, qRgb(2, 4, 4)},
        {qRgb(10, 20, 30), qRgb(200, 100, 0), 0.0f, qRgb(10, 20, 30)},
        {qRgb(10, 20, 30), qRgb(200, 100, 0), 1.0f, qRgb(200, 100, 0)},
        {qRgb(100, 0, 255), qRgb(0, 100, 0), 0.25f, qRgb(75, 25, 191)},
    };
    for (const TBlendCase& c : cases)
        EXPECT_EQ(BlendColor(c.A, c.B, c.T), c.Expected) << qRed(c.A) << "," << c.T;
}

TEST(ColorMaths, DarkenKeeps45PercentOfEachChannel)
{
    EXPECT_EQ(DarkenColor(qRgb(255, 255, 255)), qRgb(115, 115, 115));
    // 4.5, 13.5 and 22.5 are ties as well and give 4, 14 and 22.
    EXPECT_EQ(DarkenColor(qRgb(10, 30, 50)), qRgb(4, 14, 22));
    EXPECT_EQ(DarkenColor(qRgb(1, 3, 5)), qRgb(0, 1, 2));
}

TEST(ColorMaths, ShadeMovesTowardsWhiteOrBlack)
{
    // A negative amount scales towards black, 255 * 0.86 = 219.3; a positive one covers that share
    // of the distance to white, so 100 at 0.5 becomes 177.5 and rounds to 178.
    EXPECT_EQ(ShadeColor(qRgb(255, 255, 255), -0.14f), qRgb(219, 219, 219));
    EXPECT_EQ(ShadeColor(qRgb(200, 100, 50), -0.078f), qRgb(184, 92, 46));
    EXPECT_EQ(ShadeColor(qRgb(0, 100, 255), 0.5f), qRgb(128, 178, 255));
    EXPECT_EQ(ShadeColor(qRgb(0, 100, 255), 0.0f), qRgb(0, 100, 255));
    EXPECT_EQ(ShadeColor(qRgb(0, 100, 255), -1.0f), qRgb(0, 0, 0));
    EXPECT_EQ(ShadeColor(qRgb(0, 100, 255), 1.5f), qRgb(255, 255, 255)) << "clamped";
}

TEST(ColorMaths, PlainColoursAreStoredBlueGreenRed)
{
    const QPalette palette;
    // Three different bytes reveal a swap of red and blue, which a grey would hide.
    EXPECT_EQ(ResolveColor(RgbToColor(0x12, 0x34, 0x56), palette), qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(ResolveColor(clRed, palette), qRgb(255, 0, 0));
    EXPECT_EQ(ResolveColor(clCream, palette), qRgb(0xFF, 0xFB, 0xF0));
}

TEST(ColorMaths, ContrastRatioFollowsTheRelativeLuminance)
{
    // The ratio is (lighter + 0.05) / (darker + 0.05), so black and white give 1.05 / 0.05 = 21 in
    // either order, and equal colours give 1.
    EXPECT_NEAR(ContrastRatio(qRgb(0, 0, 0), qRgb(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(qRgb(255, 255, 255), qRgb(0, 0, 0)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(qRgb(190, 190, 190), qRgb(239, 239, 239)), 1.6, 0.05);
    EXPECT_NEAR(ContrastRatio(qRgb(109, 109, 109), qRgb(239, 239, 239)), 4.5, 0.05);
    EXPECT_NEAR(ContrastRatio(qRgb(12, 34, 56), qRgb(12, 34, 56)), 1.0, 1e-9);
}

TEST(ColorMaths, ReadableColourMovesOnlyAsFarAsNeeded)
{
    const QRgb background = qRgb(239, 239, 239);
    // Already readable: kept.
    EXPECT_EQ(ReadableColor(qRgb(80, 80, 80), background, qRgb(0, 0, 0)), qRgb(80, 80, 80));
    // Too light: darkened towards black until it reads, and not much further.
    const QRgb grey = ReadableColor(qRgb(190, 190, 190), background, qRgb(0, 0, 0));
    EXPECT_GE(ContrastRatio(grey, background), 4.5);
    // Going a tenth of the way back to the background must drop below 4.5, which bounds how far
    // the colour may overshoot.
    EXPECT_LT(ContrastRatio(BlendColor(grey, background, 0.1F), background), 4.5);
    // On black, lightened towards white.
    const QRgb onBlack = ReadableColor(qRgb(40, 40, 40), qRgb(0, 0, 0), qRgb(255, 255, 255));
    EXPECT_GE(ContrastRatio(onBlack, qRgb(0, 0, 0)), 4.5);
}

TEST(ColorMaths, SystemColoursComeFromThePalette)
{
    QPalette palette;
    // Each role gets its own colour, so a mix-up between roles cannot pass.
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Highlight, QColor(7, 8, 9));
    palette.setColor(QPalette::HighlightedText, QColor(10, 11, 12));
    palette.setColor(QPalette::Button, QColor(13, 14, 15));
    // Setting a role without a group writes all groups, so this has to follow the plain Text
    // colour or it would be overwritten. clWindowText must still give (4, 5, 6).
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(16, 17, 18));
    palette.setColor(QPalette::ToolTipBase, QColor(19, 20, 21));
    palette.setColor(QPalette::ToolTipText, QColor(22, 23, 24));
    palette.setColor(QPalette::Window, QColor(25, 26, 27));
    const struct
    {
        TColor Colour;
        QRgb Expected;
    } cases[] = {
        {clWindow, qRgb(1, 2, 3)},
        {clWindowText, qRgb(4, 5, 6)},
        {clHighlight, qRgb(7, 8, 9)},
        {clHighlightText, qRgb(10, 11, 12)},
        {clBtnFace, qRgb(13, 14, 15)},
        {clInfoBk, qRgb(19, 20, 21)},
        {clInfoText, qRgb(22, 23, 24)},
        {clForm, qRgb(25, 26, 27)},
        {SystemColorBase + 200, qRgb(25, 26, 27)},
    };
    // The index 200 past SystemColorBase stands for no known system colour and falls back to the
    // palette's Window colour, as clForm does.
    for (const auto& c : cases)
        EXPECT_EQ(ResolveColor(c.Colour, palette), c.Expected)
            << ColorToString(c.Colour).toStdString();
}

TEST(ColorMaths, GreyTextReadsAgainstTheWindow)
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(239, 239, 239));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(190, 190, 190));
    // 190 on 239 has a contrast of only about 1.6, so the palette's grey cannot be returned as it
    // is.
    EXPECT_GE(ContrastRatio(ResolveColor(clGrayText, palette), qRgb(239, 239, 239)), 4.5);
    // A grey that reads already is the system's own.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(100, 100, 100));
    // 100 is darker than 109, which already reaches about 4.5 on this window, so the grey stays
    // untouched.
    EXPECT_EQ(ResolveColor(clGrayText, palette), qRgb(100, 100, 100));
}

} // namespace
