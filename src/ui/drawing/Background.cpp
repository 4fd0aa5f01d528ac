#include "ui/drawing/Background.h"

#include "ui/drawing/PatternTile.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace {

// Lays the picture out on the painter of a W x H background.
void DrawPicture(QPainter& painter, const QImage& picture, int W, int H, const QString& imageMode)
{
    const int iw = picture.width();
    const int ih = picture.height();
    if (imageMode == QLatin1String("tile")) {
        TileDraw(painter, picture, W, H);
    } else if (imageMode == QLatin1String("center")) {
        painter.drawImage(QPoint((W - iw) / 2, (H - ih) / 2), picture);
    } else {
        const double s = std::max(static_cast<double>(W) / iw, static_cast<double>(H) / ih);
        const int iw2 = static_cast<int>(std::nearbyint(iw * s));
        const int ih2 = static_cast<int>(std::nearbyint(ih * s));
        // Stretched without smoothing: each picture pixel becomes a sharp block.
        painter.drawImage(QRect((W - iw2) / 2, (H - ih2) / 2, iw2, ih2), picture);
    }
}

// Draws the picture file; returns the loader's message when it cannot be read.
QString DrawPictureFile(QPainter& painter, const QString& path, int W, int H,
                        const QString& imageMode)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull())
        return reader.errorString();
    if (picture.width() >= 1 && picture.height() >= 1)
        DrawPicture(painter, picture, W, H, imageMode);
    return {};
}

} // namespace

void TileDraw(QPainter& painter, const QImage& picture, int W, int H)
{
    const int gw = picture.width();
    const int gh = picture.height();
    if (gw <= 0 || gh <= 0)
        return;
    for (int y = 0; y < H; y += gh)
        for (int x = 0; x < W; x += gw)
            painter.drawImage(x, y, picture);
}

TBackgroundResult BuildBackground(int W, int H, QRgb colour, const QString& mode,
                                  const QString& imagePath, const QString& imageMode,
                                  const QString& pattern)
{
    TBackgroundResult result;
    if (W <= 0 || H <= 0)
        return result;
    result.Image = QImage(W, H, QImage::Format_RGB32);
    result.Image.fill(colour);
    {
        QPainter painter(&result.Image);
        if (mode == QLatin1String("pattern"))
            TileDraw(painter, MakePatternTile(pattern, colour), W, H);
        else if (mode == QLatin1String("image"))
            result.Error = DrawPictureFile(painter, imagePath, W, H, imageMode);
    }
    return result;
}
