/*
 * Checks that MakeWash moves an image towards a target colour by a given share, returning a new
 * image of the same size and leaving the source alone.
 */
#include "ui/drawing/Wash.h"

#include <gtest/gtest.h>

namespace {

TEST(Wash, MovesEachChannelSixtyPercentOnSixteenBitValues)
{
    // Each row: a source pixel, the target colour, the washed pixel at 0.6.
    const struct
    {
        QRgb Source;
        QRgb Target;
        QRgb Expected;
    } cases[] = {
        {qRgb(255, 0, 100), qRgb(0, 255, 200), qRgb(102, 153, 160)},
        {qRgb(1, 4, 10), qRgb(255, 255, 0), qRgb(154, 155, 4)},
        {qRgb(128, 128, 128), qRgb(0, 128, 255), qRgb(51, 128, 204)},
    };
    QImage source(3, 1, QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i)
        source.setPixel(i, 0, cases[i].Source);
    for (int i = 0; i < 3; ++i) {
        // The second row tells the widths apart: red 1 to 255 at 0.6 is 153.4 on bytes, but
        // widened it is 257 + 0.6 * 65278 = 39423.8, which rounds to 39424, and its high byte is
        // 154.
        const QImage wash = MakeWash(source, cases[i].Target, 0.6f);
        ASSERT_EQ(wash.size(), source.size());
        EXPECT_EQ(wash.pixel(i, 0), cases[i].Expected) << i;
    }
}

TEST(Wash, LeavesTheSourceAndKeepsItsSize)
{
    QImage source(40, 30, QImage::Format_ARGB32);
    source.fill(qRgb(10, 20, 30));
    // Washing towards the colour already there must not drift through rounding.
    const QImage wash = MakeWash(source, qRgb(10, 20, 30), 0.6f);
    EXPECT_EQ(wash.size(), QSize(40, 30));
    EXPECT_EQ(wash.pixel(39, 29), qRgb(10, 20, 30));
    EXPECT_EQ(MakeWash(source, qRgb(255, 255, 255), 1.0f).pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(source.pixel(5, 5), qRgb(10, 20, 30));
}

} // namespace
