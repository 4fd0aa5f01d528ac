#include "ui/drawing/WindowBorder.h"

#include "ui/drawing/ColorMaths.h"
#include "ui/drawing/WindowShape.h"

#include <algorithm>
#include <optional>

namespace {

// beneath(QPoint) gives the colour under a pixel, or nothing when unknown.
template <typename Beneath>
void PaintBorder(QPainter& painter, int W, int H, TWindowEdge edge, int R, QRgb colour,
                 Beneath beneath)
{
    if (W < 2 * R || H < 2 * R)
        return;
    const int mask = CornerMask(edge);
    const auto inset = [mask, R](int corner) { return mask & (1 << corner) ? R : 0; };

    // Each line runs from its first point up to, not including, its second.
    const QColor pen(colour);
    if (edge != weTop)
        painter.fillRect(QRect(inset(0), 0, W - inset(1) - inset(0), 1), pen);
    if (edge != weBottom)
        painter.fillRect(QRect(inset(2), H - 1, W - inset(3) - inset(2), 1), pen);
    if (edge != weLeft)
        painter.fillRect(QRect(0, inset(0), 1, H - inset(2) - inset(0)), pen);
    if (edge != weRight)
        painter.fillRect(QRect(W - 1, inset(1), 1, H - inset(3) - inset(1)), pen);

    for (int corner = 0; corner < 4; ++corner) {
        if (!(mask & (1 << corner)))
            continue;
        for (int y = 0; y < R; ++y) {
            for (int x = 0; x < R; ++x) {
                const TCornerCoverage c = CornerCoverage(R, x, y);
                if (c.Coverage < 0.5f || c.Coverage - c.Inner <= 0.01f)
                    continue;
                const float a = std::min((c.Coverage - c.Inner) / c.Coverage, 1.0f);
                const QPoint pixel = CornerPixel(corner, W, H, x, y);
                if (const std::optional<QRgb> under = beneath(pixel))
                    painter.fillRect(QRect(pixel, QSize(1, 1)),
                                     QColor(BlendColor(*under, colour, a)));
            }
        }
    }
}

} // namespace

void DrawWindowBorder(QPainter& painter, int W, int H, TWindowEdge edge, int R, QRgb colour,
                      const QImage& beneath)
{
    PaintBorder(painter, W, H, edge, R, colour, [&beneath](QPoint p) -> std::optional<QRgb> {
        if (!beneath.valid(p))
            return std::nullopt;
        return beneath.pixel(p);
    });
}

void DrawWindowBorder(QPainter& painter, int W, int H, TWindowEdge edge, int R, QRgb colour,
                      QRgb beneath)
{
    PaintBorder(painter, W, H, edge, R, colour,
                [beneath](QPoint) -> std::optional<QRgb> { return beneath; });
}
