/*
 * Checks the two tiles that backgrounds are built from, a 16 x 16 grid cell and a 64 x 64 paper
 * texture, by exact pixels. Exact values work for paper because its noise is the same on each run.
 */
#include "ui/drawing/PatternTile.h"

#include <gtest/gtest.h>

namespace {

TEST(PatternTile, GridDrawsDarkerLinesAtTheRightAndBottomOfTheCell)
{
    const QImage tile = MakePatternTile(QStringLiteral("grid"), qRgb(255, 255, 255));
    ASSERT_EQ(tile.size(), QSize(16, 16));
    // White shaded by -0.14: 255 * 0.86 = 219.3.
    const QRgb line = qRgb(219, 219, 219);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(tile.pixel(15, i), line) << i;
        EXPECT_EQ(tile.pixel(i, 15), line) << i;
        // Row 14 lies just above the line; i % 15 keeps to columns 0 to 14, clear of the line in
        // column 15.
        EXPECT_EQ(tile.pixel(i % 15, 14), qRgb(255, 255, 255)) << i;
    }
}

struct TPaperPixel
{
    int X;
    int Y;
    QRgb Expected;
};

TEST(PatternTile, PaperIsAFixedLinenOnTheColour)
{
    // Noise only, threads crossing, a row thread, a column thread, the far corner.
    const TPaperPixel pixels[] = {
        {1, 1, qRgb(201, 103, 53)},  {5, 6, qRgb(201, 102, 53)}, {0, 0, qRgb(184, 92, 46)},
        {7, 4, qRgb(197, 98, 49)},   {4, 7, qRgb(191, 95, 48)},  {63, 63, qRgb(197, 99, 49)},
        {37, 22, qRgb(199, 99, 50)},
    };
    const QImage tile = MakePatternTile(QStringLiteral("paper"), qRgb(200, 100, 50));
    ASSERT_EQ(tile.size(), QSize(64, 64));
    // (0, 0) is the colour shaded by -0.078, for example 200 * 0.922 = 184.4.
    for (const TPaperPixel& p : pixels)
        EXPECT_EQ(tile.pixel(p.X, p.Y), p.Expected) << p.X << "," << p.Y;
}

TEST(PatternTile, AnyOtherPatternIsPaper)
{
    const QImage paper = MakePatternTile(QStringLiteral("paper"), qRgb(255, 255, 255));
    // Pattern names are matched with case, so "Grid" gives paper.
    EXPECT_EQ(MakePatternTile(QStringLiteral("Grid"), qRgb(255, 255, 255)), paper);
    EXPECT_EQ(paper.pixel(0, 0), qRgb(235, 235, 235));
    EXPECT_EQ(paper.pixel(4, 7), qRgb(243, 243, 243));
    EXPECT_EQ(paper.pixel(1, 1), qRgb(255, 255, 255)) << "lighter than white stays white";
}

} // namespace
