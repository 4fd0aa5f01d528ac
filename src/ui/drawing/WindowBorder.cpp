#include "ui/drawing/WindowBorder.h"

#include "ui/drawing/ColorMaths.h"
#include "ui/drawing/WindowShape.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

// A pixel of a corner's rim, counted from the outer corner, and the share of
// the border colour it takes.
struct TRimPixel
{
    int X;
    int Y;
    float Alpha;
};

// The pixels kept by the window region whose coverage lies partly outside the
// arc's inner band.
std::vector<TRimPixel> MeasureRim(int R)
{
    std::vector<TRimPixel> rim;
    for (int y = 0; y < R; ++y) {
        for (int x = 0; x < R; ++x) {
            const TCornerCoverage c = CornerCoverage(R, x, y);
            if (c.Coverage >= 0.5f && c.Coverage - c.Inner > 0.01f)
                rim.push_back({x, y, std::min((c.Coverage - c.Inner) / c.Coverage, 1.0f)});
        }
    }
    return rim;
}

// The rim depends on the radius alone, and a window repaints with the same
// radius again and again: it is measured once per radius.
const std::vector<TRimPixel>& CornerRim(int R)
{
    thread_local std::map<int, std::vector<TRimPixel>> measured;
    const auto [entry, added] = measured.try_emplace(R);
    if (added)
        entry->second = MeasureRim(R);
    return entry->second;
}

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

    // Every rounded corner has the same rim, mirrored.
    const std::vector<TRimPixel>& rim = CornerRim(R);
    for (int corner = 0; corner < 4; ++corner) {
        if (!(mask & (1 << corner)))
            continue;
        for (const TRimPixel& p : rim) {
            const QPoint pixel = CornerPixel(corner, W, H, p.X, p.Y);
            if (const std::optional<QRgb> under = beneath(pixel))
                painter.fillRect(QRect(pixel, QSize(1, 1)),
                                 QColor(BlendColor(*under, colour, p.Alpha)));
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
