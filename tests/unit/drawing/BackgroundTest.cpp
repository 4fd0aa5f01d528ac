/*
 * Runs BuildBackground on picture files written to a temporary directory and compares the result
 * for a 300 x 550 window with expected pixels. A result carries an image and an error text, and
 * the tests tell apart a null image, a plain coloured one and a plain one with an error beside it.
 * Placement is checked with position-coded gradients, so a shift by one pixel shows as a wrong
 * colour.
 */
#include "ui/drawing/Background.h"

#include "ui/drawing/PatternTile.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr int W = 300;
constexpr int H = 550;
const QRgb Colour = qRgb(1, 255, 1);

// A picture whose every pixel tells where it is.
QImage Gradient(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // Red repeats after 128 columns and green after 50 rows, so blue adds which block the pixel
    // lies in: (130, 60) gives red 4, green 50 and blue 77 + 1 + 3 = 81.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 128 * 2, y % 50 * 5, 77 + x / 128 + y / 50 * 3));
    return image;
}

class BackgroundTest : public ::testing::Test
{
protected:
    // Qt picks the file format from the suffix of the name.
    QString Save(const QString& name, const QImage& image)
    {
        const QString path = FDir.filePath(name);
        EXPECT_TRUE(image.save(path)) << name.toStdString();
        return path;
    }
    // The QFile closes on return, so the bytes are on disk before a caller loads the path.
    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = FDir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // A pattern name goes along too, so a picture that fails and falls back to paper instead of
    // the plain colour would be noticed.
    static TBackgroundResult Picture(const QString& path, const QString& imageMode)
    {
        return BuildBackground(W, H, Colour, QStringLiteral("image"), path, imageMode,
                               QStringLiteral("paper"));
    }
    // QImage equality covers size and format as well as pixels, so the format here has to match
    // that of the built background.
    static QImage Plain()
    {
        QImage image(W, H, QImage::Format_RGB32);
        image.fill(Colour);
        return image;
    }

    // googletest creates a new fixture object for each test, so tests share no files; the
    // directory is removed along with the object.
    QTemporaryDir FDir;
};

// The plain colour mode is no picture at all: the window paints the colour.
TEST_F(BackgroundTest, NoPictureForThePlainColourMode)
{
    // The mode is matched exactly: "Image" with a capital and a null string count as plain colour,
    // even though a valid picture is supplied.
    for (const QString& mode : {QStringLiteral("color"), QStringLiteral("Image"), QString()}) {
        const TBackgroundResult result = BuildBackground(
            W, H, Colour, mode, Save("a.png", Gradient(9, 9)), QStringLiteral("fill"), {});
        EXPECT_TRUE(result.Image.isNull());
        EXPECT_TRUE(result.Error.isEmpty());
    }
}

TEST_F(BackgroundTest, PlainColourWhenThereIsNoPictureToShow)
{
    // An empty path, a missing file and a directory all mean that there is no picture, which is
    // not reported as an error.
    const QString none = FDir.filePath(QStringLiteral("missing.png"));
    const TBackgroundResult results[] = {
        Picture(QString(), QStringLiteral("fill")),
        Picture(none, QStringLiteral("fill")),
        Picture(FDir.path(), QStringLiteral("fill")),
    };
    for (const TBackgroundResult& result : results) {
        EXPECT_EQ(result.Image, Plain());
        EXPECT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
    }
}

TEST_F(BackgroundTest, NothingForAnEmptyWindow)
{
    EXPECT_TRUE(BuildBackground(0, H, Colour, QStringLiteral("color"), {}, {}, {}).Image.isNull());
    EXPECT_TRUE(BuildBackground(W, -1, Colour, QStringLiteral("color"), {}, {}, {}).Image.isNull());
}

TEST_F(BackgroundTest, UnreadablePictureGivesTheLoaderMessageOnThePlainColour)
{
    const TBackgroundResult result =
        Picture(Write("broken.png", QByteArray("this is not a picture")), QStringLiteral("fill"));
    // A file that exists but cannot be decoded does set the error, and the image is still filled
    // so that the window has something to show.
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_EQ(result.Image, Plain());
}

TEST_F(BackgroundTest, GridLinesEverySixteenPixelsOnTheRightAndBottom)
{
    const QImage image = BuildBackground(W, H, qRgb(255, 255, 255), QStringLiteral("pattern"), {},
                                         {}, QStringLiteral("grid"))
                             .Image;
    // 7 and 16 share no factor, so the sampled rows reach all positions within a cell; row 63 is
    // the first that is a line itself (63 % 16 = 15).
    for (int y = 0; y < H; y += 7) {
        for (int x = 0; x < W; ++x) {
            const bool line = x % 16 == 15 || y % 16 == 15;
            ASSERT_EQ(image.pixel(x, y), line ? qRgb(219, 219, 219) : qRgb(255, 255, 255))
                << x << "," << y;
        }
    }
}

TEST_F(BackgroundTest, PaperIsTiledFromTheTopLeftCorner)
{
    const QRgb c = qRgb(120, 140, 160);
    const QImage tile = MakePatternTile(QStringLiteral("paper"), c);
    const QImage image =
        BuildBackground(W, H, c, QStringLiteral("pattern"), {}, {}, QStringLiteral("paper")).Image;
    // The last two points fall in later tiles: (299, 549) maps to (43, 37) and (128, 511) to (0,
    // 63), the tile's bottom row.
    for (const QPoint p : {QPoint(0, 0), QPoint(69, 134), QPoint(299, 549), QPoint(128, 511)})
        EXPECT_EQ(image.pixel(p), tile.pixel(p.x() % 64, p.y() % 64)) << p.x() << "," << p.y();
}

TEST_F(BackgroundTest, FillScalesThePictureToCoverTheWindowAndCentresIt)
{
    // 100 x 50 on 300 x 550: scale 11, drawn 1100 x 550 from (-400, 0), so
    // the picture's pixel (k, r) covers x from 11k - 400 to 11k - 390 and y
    // from 11r to 11r + 10.
    const QImage picture = Gradient(100, 50);
    const QImage image = Picture(Save("wide.png", picture), QStringLiteral("fill")).Image;
    // Columns 37 and 62 are the first and last shown whole, at x 7 to 17 and 282 to 292. Checking
    // opposite corners of the 11 x 11 block demands that enlarging repeats pixels without blending
    // neighbours.
    for (int k : {37, 49, 50, 62}) {
        for (int r : {0, 25, 49}) {
            for (const QPoint p : {QPoint(11 * k - 400, 11 * r), QPoint(11 * k - 390, 11 * r + 10)})
                EXPECT_EQ(image.pixel(p), picture.pixel(k, r)) << p.x() << "," << p.y();
        }
    }
    // Column 36 would cover x from -4 to 6 and column 63 from 293 to 303, so the window's sides
    // cut through both.
    EXPECT_EQ(image.pixel(0, 0), picture.pixel(36, 0)) << "cut on the left";
    EXPECT_EQ(image.pixel(W - 1, H - 1), picture.pixel(63, 49)) << "cut on the right";
}

TEST_F(BackgroundTest, CenterShowsTheMiddleOfALargerPicture)
{
    const QImage picture = Gradient(400, 700);
    const QImage image = Picture(Save("large.bmp", picture), QStringLiteral("center")).Image;
    // The offsets are (400 - 300) / 2 = 50 and (700 - 550) / 2 = 75.
    EXPECT_EQ(image.pixel(0, 0), picture.pixel(50, 75));
    EXPECT_EQ(image.pixel(W - 1, H - 1), picture.pixel(349, 624));
    EXPECT_EQ(image.pixel(150, 275), picture.pixel(200, 350));
}

TEST_F(BackgroundTest, CenterHalvesTheDifferenceTowardsZero)
{
    // One pixel larger: -1 div 2 is 0, so the picture starts at the corner.
    const QImage larger = Gradient(301, 551);
    const QImage cut = Picture(Save("larger.png", larger), QStringLiteral("center")).Image;
    // Rounding down instead would start the picture at -1 and put its pixel (1, 1) here.
    EXPECT_EQ(cut.pixel(0, 0), larger.pixel(0, 0));
    EXPECT_EQ(cut.pixel(W - 1, H - 1), larger.pixel(W - 1, H - 1));

    const QImage smaller = Gradient(101, 51);
    const QImage framed = Picture(Save("smaller.png", smaller), QStringLiteral("center")).Image;
    // 199 / 2 gives 99 and 499 / 2 gives 249, so the picture covers x 99 to 199 and y 249 to 299;
    // the points just outside keep the colour.
    EXPECT_EQ(framed.pixel(98, 249), Colour);
    EXPECT_EQ(framed.pixel(99, 249), smaller.pixel(0, 0));
    EXPECT_EQ(framed.pixel(199, 299), smaller.pixel(100, 50));
    EXPECT_EQ(framed.pixel(200, 300), Colour);
}

TEST_F(BackgroundTest, TileRepeatsThePictureFromTheCorner)
{
    const QImage picture = Gradient(7, 5);
    const QImage image = Picture(Save("small.png", picture), QStringLiteral("tile")).Image;
    // 300 is not a multiple of 7, so the last column of tiles is cut: x 299 shows picture column
    // 5.
    for (const QPoint p : {QPoint(0, 0), QPoint(23, 21), QPoint(299, 549)})
        EXPECT_EQ(image.pixel(p), picture.pixel(p.x() % 7, p.y() % 5)) << p.x() << "," << p.y();
}

TEST_F(BackgroundTest, CameraSizedPictureIsReadAtTheSizeThePanelNeeds)
{
    // 8000 x 8000, beyond what the toolkit decodes whole: white, its left
    // quarter black, and a black square in its middle.
    QString path;
    {
        // One byte per pixel keeps this at 64 million bytes instead of 256 million, and the
        // enclosing block frees it before the file is decoded.
        QImage picture(8000, 8000, QImage::Format_Grayscale8);
        picture.fill(255);
        for (int y = 0; y < 8000; ++y) {
            uchar* line = picture.scanLine(y);
            std::fill(line, line + 2000, uchar(0));
            if (y >= 3900 && y < 4100)
                std::fill(line + 3900, line + 4100, uchar(0));
        }
        path = FDir.filePath(QStringLiteral("camera.jpg"));
        ASSERT_TRUE(picture.save(path, "JPG", 50));
    }
    // JPEG loss and scaling shift the greys, so the checks use wide bands instead of exact values.
    const auto dark = [](QRgb pixel) { return qGray(pixel) < 64; };
    const auto light = [](QRgb pixel) { return qGray(pixel) > 192; };

    // Fill: scaled to 550 x 550 from (-125, 0).
    const TBackgroundResult fill = Picture(path, QStringLiteral("fill"));
    EXPECT_TRUE(fill.Error.isEmpty()) << fill.Error.toStdString();
    // At 550 / 8000 the black quarter ends near x 12 and the square spans about x 143 to 156, so
    // 10 and 150 are dark and 290 is light.
    EXPECT_TRUE(dark(fill.Image.pixel(10, 10)));
    EXPECT_TRUE(dark(fill.Image.pixel(150, 275)));
    EXPECT_TRUE(light(fill.Image.pixel(290, 10)));
    // Center: the picture's middle 300 x 550, from (3850, 3725).
    const TBackgroundResult center = Picture(path, QStringLiteral("center"));
    EXPECT_TRUE(center.Error.isEmpty()) << center.Error.toStdString();
    // These points are picture pixels (3860, 3735), (4000, 4000) and (4110, 4000); the last lies
    // 10 pixels past the square, which holds only if nothing was scaled.
    EXPECT_TRUE(light(center.Image.pixel(10, 10)));
    EXPECT_TRUE(dark(center.Image.pixel(150, 275)));
    EXPECT_TRUE(light(center.Image.pixel(260, 275)));
    // Tile: its top-left corner.
    const TBackgroundResult tile = Picture(path, QStringLiteral("tile"));
    EXPECT_TRUE(tile.Error.isEmpty()) << tile.Error.toStdString();
    // Unscaled, the black quarter is 2000 pixels wide and covers the whole window.
    EXPECT_TRUE(dark(tile.Image.pixel(299, 549)));
}

TEST_F(BackgroundTest, ReadsPngJpegBmpAndGif)
{
    QImage solid(8, 8, QImage::Format_RGB32);
    solid.fill(qRgb(200, 40, 40));
    // A 1 x 1 GIF whose single pixel is pure red.
    const QByteArray gif = QByteArray::fromHex("474946383961010001008000"
                                               "00ff0000000000"
                                               "2c00000000010001000002024401003b");
    // The GIF is supplied as bytes because Qt reads that format but does not write it.
    const struct
    {
        QString Path;
        QRgb Expected;
    } files[] = {
        {Save("p.png", solid), qRgb(200, 40, 40)},
        {Save("p.bmp", solid), qRgb(200, 40, 40)},
        {Save("p.jpg", solid), qRgb(200, 40, 40)},
        {Write("p.gif", gif), qRgb(255, 0, 0)},
    };
    for (const auto& file : files) {
        const TBackgroundResult result = Picture(file.Path, QStringLiteral("tile"));
        EXPECT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
        const QRgb pixel = result.Image.pixel(150, 275);
        // The margin of 3 is for JPEG, which does not keep colours exactly.
        EXPECT_NEAR(qRed(pixel), qRed(file.Expected), 3) << file.Path.toStdString();
        EXPECT_NEAR(qGreen(pixel), qGreen(file.Expected), 3) << file.Path.toStdString();
        EXPECT_NEAR(qBlue(pixel), qBlue(file.Expected), 3) << file.Path.toStdString();
    }
}

} // namespace
