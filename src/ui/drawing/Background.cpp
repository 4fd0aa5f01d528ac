#include "ui/drawing/Background.h"

#include "ui/drawing/PatternTile.h"

#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Where the picture goes on the W x H background, and which part of it shows.
// Only that part is decoded, at the size it is drawn when that is smaller, so
// a picture of any size costs no more than the panel.
struct TLayout
{
    QSize ScaledSize; // invalid: the picture's own size
    QRect ClipRect;   // in the picture's pixels; null: all of it
    QRect Target;     // where the decoded picture is drawn
};

TLayout LayoutOf(QSize size, int W, int H, const QString& imageMode)
{
    const int iw = size.width();
    const int ih = size.height();
    TLayout layout;
    if (imageMode == QLatin1String("tile")) {
        // Tiles start at the corner: of a larger picture only its corner shows.
        layout.ClipRect = QRect(0, 0, std::min(iw, W), std::min(ih, H));
        layout.Target = QRect(QPoint(0, 0), layout.ClipRect.size());
    } else if (imageMode == QLatin1String("center")) {
        const QPoint place((W - iw) / 2, (H - ih) / 2);
        layout.ClipRect = QRect(-place, QSize(W, H)).intersected(QRect(0, 0, iw, ih));
        layout.Target = layout.ClipRect.translated(place);
    } else {
        const double s = std::max(static_cast<double>(W) / iw, static_cast<double>(H) / ih);
        const int iw2 = static_cast<int>(std::nearbyint(iw * s));
        const int ih2 = static_cast<int>(std::nearbyint(ih * s));
        // Shrunk pictures are decoded at their drawn size; enlarged ones are
        // stretched without smoothing, each picture pixel a sharp block.
        if (iw2 < iw)
            layout.ScaledSize = QSize(iw2, ih2);
        layout.Target = QRect((W - iw2) / 2, (H - ih2) / 2, iw2, ih2);
    }
    return layout;
}

// Draws the picture file; returns the loader's message when it cannot be read.
QString DrawPictureFile(QPainter& painter, const QString& path, int W, int H,
                        const QString& imageMode)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() < 1 || size.height() < 1))
        return {};
    std::optional<TLayout> layout;
    if (size.isValid()) {
        layout = LayoutOf(size, W, H, imageMode);
        if (layout->ScaledSize.isValid())
            reader.setScaledSize(layout->ScaledSize);
        if (!layout->ClipRect.isNull())
            reader.setClipRect(layout->ClipRect);
    }
    QImage picture = reader.read();
    if (picture.isNull())
        return reader.errorString();
    if (picture.width() < 1 || picture.height() < 1)
        return {};
    if (!layout) {
        // A size known only after decoding: cut the decoded picture instead.
        layout = LayoutOf(picture.size(), W, H, imageMode);
        if (!layout->ClipRect.isNull())
            picture = picture.copy(layout->ClipRect);
    }
    if (imageMode == QLatin1String("tile"))
        TileDraw(painter, picture, W, H);
    else
        painter.drawImage(layout->Target, picture);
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
    const bool tiled = mode == QLatin1String("pattern");
    if (W <= 0 || H <= 0 || (!tiled && mode != QLatin1String("image")))
        return result;
    result.Image = QImage(W, H, QImage::Format_RGB32);
    result.Image.fill(colour);
    {
        QPainter painter(&result.Image);
        if (tiled)
            TileDraw(painter, MakePatternTile(pattern, colour), W, H);
        else
            result.Error = DrawPictureFile(painter, imagePath, W, H, imageMode);
    }
    return result;
}
