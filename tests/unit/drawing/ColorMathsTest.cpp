#include "ui/drawing/ColorMaths.h"

#include <QPalette>
#include <gtest/gtest.h>

namespace {

struct TBlendCase
{
    QRgb A;
    QRgb B;
    float T;
    QRgb Expected;
};

TEST(ColorMaths, BlendRoundsEachChannelHalfToEven)
{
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
    EXPECT_EQ(DarkenColor(qRgb(10, 30, 50)), qRgb(4, 14, 22));
    EXPECT_EQ(DarkenColor(qRgb(1, 3, 5)), qRgb(0, 1, 2));
}

TEST(ColorMaths, ShadeMovesTowardsWhiteOrBlack)
{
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
    EXPECT_EQ(ResolveColor(RgbToColor(0x12, 0x34, 0x56), palette), qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(ResolveColor(clRed, palette), qRgb(255, 0, 0));
    EXPECT_EQ(ResolveColor(clCream, palette), qRgb(0xFF, 0xFB, 0xF0));
}

TEST(ColorMaths, SystemColoursComeFromThePalette)
{
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Text, QColor(4, 5, 6));
    palette.setColor(QPalette::Highlight, QColor(7, 8, 9));
    palette.setColor(QPalette::HighlightedText, QColor(10, 11, 12));
    palette.setColor(QPalette::Button, QColor(13, 14, 15));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(16, 17, 18));
    palette.setColor(QPalette::ToolTipBase, QColor(19, 20, 21));
    palette.setColor(QPalette::ToolTipText, QColor(22, 23, 24));
    palette.setColor(QPalette::Window, QColor(25, 26, 27));
    const struct
    {
        TColor Colour;
        QRgb Expected;
    } cases[] = {
        {clWindow, qRgb(1, 2, 3)},     {clWindowText, qRgb(4, 5, 6)},
        {clHighlight, qRgb(7, 8, 9)},  {clHighlightText, qRgb(10, 11, 12)},
        {clBtnFace, qRgb(13, 14, 15)}, {clGrayText, qRgb(16, 17, 18)},
        {clInfoBk, qRgb(19, 20, 21)},  {clInfoText, qRgb(22, 23, 24)},
        {clForm, qRgb(25, 26, 27)},    {SystemColorBase + 200, qRgb(25, 26, 27)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveColor(c.Colour, palette), c.Expected)
            << ColorToString(c.Colour).toStdString();
}

} // namespace
