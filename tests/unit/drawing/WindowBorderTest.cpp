/*
 * Paints window borders over known images and checks single pixels. The edge names the screen
 * side, which gets no line and keeps square corners, while the two corners opposite are rounded.
 * Pixels on the rounded rim are blends of the border colour with what lies beneath, passed to
 * DrawWindowBorder as a picture or as a plain colour.
 */
#include "ui/drawing/WindowBorder.h"

#include <gtest/gtest.h>

namespace {

constexpr int W = 300;
constexpr int H = 550;
constexpr int R = 14;
const QRgb Border = qRgb(40, 80, 200);

// A background whose every pixel tells where it is, so a wrong read shows.
QImage Gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 100));
    return image;
}

QImage PaintOver(const QImage& beneath, TWindowEdge edge, int w = W, int h = H)
{
    // Painting on a copy keeps the original for comparison.
    QImage canvas = beneath.copy();
    QPainter painter(&canvas);
    DrawWindowBorder(painter, w, h, edge, R, Border, beneath);
    return canvas;
}

TEST(WindowBorder, LinesRunAlongTheThreeInnerSides)
{
    const QImage beneath = Gradient(W, H);
    const QImage top = PaintOver(beneath, weTop);
    // Between the rounded corners the bottom line runs from x 14 to W - 1 - 14 = 285, and the
    // sides run from the screen edge at y 0 down to 535.
    for (int x : {14, 150, 285})
        EXPECT_EQ(top.pixel(x, H - 1), Border) << x;
    for (int y : {0, 300, 535}) {
        EXPECT_EQ(top.pixel(0, y), Border) << y;
        EXPECT_EQ(top.pixel(W - 1, y), Border) << y;
    }
    EXPECT_EQ(top.pixel(150, 0), beneath.pixel(150, 0)) << "no line on the screen side";

    const QImage left = PaintOver(beneath, weLeft);
    EXPECT_EQ(left.pixel(0, 300), beneath.pixel(0, 300));
    // With the screen on the left, the top line starts at x 0 and only its right end is rounded.
    EXPECT_EQ(left.pixel(0, 0), Border);
    EXPECT_EQ(left.pixel(285, 0), Border);
    EXPECT_EQ(left.pixel(W - 1, 14), Border);
    EXPECT_EQ(left.pixel(W - 1, 535), Border);
    EXPECT_EQ(left.pixel(1, 1), beneath.pixel(1, 1)) << "inside stays as it was";
}

TEST(WindowBorder, RimBlendsTheBorderIntoThePictureBeneath)
{
    const QImage beneath = Gradient(W, H);
    const QImage canvas = PaintOver(beneath, weBottom);
    // Beneath is (11, 1, 100), so half of each gives 25.5, 40.5 and 150; ties go to even, hence 26
    // and 40.
    EXPECT_EQ(canvas.pixel(11, 1), qRgb(26, 40, 150)) << "half of the pixel is rim";
    EXPECT_EQ(canvas.pixel(10, 1), qRgb(31, 55, 169)) << "11/16 of the pixel is rim";
    EXPECT_EQ(canvas.pixel(9, 1), Border);
    // x is 288 here, where the gradient's red has wrapped to 32, so red becomes (32 + 40) / 2 =
    // 36; reading the left corner's pixel would give 26.
    EXPECT_EQ(canvas.pixel(W - 1 - 11, 1), qRgb(36, 40, 150)) << "mirrored, on its own pixel";
    EXPECT_EQ(canvas.pixel(7, 1), beneath.pixel(7, 1)) << "outside the region";
    EXPECT_EQ(canvas.pixel(13, 13), beneath.pixel(13, 13)) << "well inside the arc";
    EXPECT_EQ(canvas.pixel(11, H - 2), beneath.pixel(11, H - 2)) << "square corner";
}

TEST(WindowBorder, RimBlendsIntoAPlainColour)
{
    const QRgb plain = qRgb(250, 250, 250);
    QImage canvas(W, H, QImage::Format_RGB32);
    canvas.fill(plain);
    {
        QPainter painter(&canvas);
        DrawWindowBorder(painter, W, H, weRight, R, Border, plain);
    }
    // (250 + 40) / 2 = 145; with the screen on the right, both left corners are rounded alike.
    EXPECT_EQ(canvas.pixel(11, 1), qRgb(145, 165, 225));
    EXPECT_EQ(canvas.pixel(11, H - 2), qRgb(145, 165, 225));
    EXPECT_EQ(canvas.pixel(W - 1, 300), plain);
    EXPECT_EQ(canvas.pixel(0, 300), Border);
}

TEST(WindowBorder, RimPixelsOutsideThePictureAreLeftAlone)
{
    QImage canvas(W, H, QImage::Format_RGB32);
    canvas.fill(qRgb(1, 2, 3));
    {
        QPainter painter(&canvas);
        DrawWindowBorder(painter, W, H, weBottom, R, Border, Gradient(100, 100));
    }
    // The blend reads the picture, not the canvas. x 288 lies beyond its 100 columns and is
    // skipped, while the straight line needs no pixel beneath and is still drawn.
    EXPECT_EQ(canvas.pixel(11, 1), qRgb(26, 40, 150));
    EXPECT_EQ(canvas.pixel(W - 1 - 11, 1), qRgb(1, 2, 3));
    EXPECT_EQ(canvas.pixel(200, 0), Border);
}

TEST(WindowBorder, SmallWindowsGetNoBorder)
{
    const QImage beneath = Gradient(27, 550);
    // Two corners of radius 14 need 28 pixels, so 27 in either direction leaves the image
    // untouched.
    EXPECT_EQ(PaintOver(beneath, weTop, 27, 550), beneath);
    const QImage flat = Gradient(300, 27);
    EXPECT_EQ(PaintOver(flat, weLeft, 300, 27), flat);
}

} // namespace
