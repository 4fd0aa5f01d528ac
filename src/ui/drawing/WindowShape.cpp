/*
 * Cuts the rounded corners out of a window rectangle. WindowShapeRegion takes the corners from
 * CornerMask, measures pixels as if each corner were the top-left one, and mirrors the result into
 * place with CornerPixel.
 */
#include "ui/drawing/WindowShape.h"

#include <algorithm>
#include <cmath>

int CornerMask(TWindowEdge edge)
{
    switch (edge) {
    // Bit n stands for corner n: 0b1100 is bottom-left and bottom-right.
    case weTop:
        return 0b1100;
    case weBottom:
        return 0b0011;
    case weLeft:
        return 0b1010;
    default:
        return 0b0101;
    }
}

TCornerCoverage CornerCoverage(int R, int x, int y)
{
    const float radius = static_cast<float>(R);
    const double innerLimit = R - 1.2;
    int inside = 0;
    int inner = 0;
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel.
            const float dx = static_cast<float>(x) + (i + 0.5f) * 0.25f - radius;
            const float dy = static_cast<float>(y) + (j + 0.5f) * 0.25f - radius;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= radius)
                ++inside;
            if (innerLimit >= d)
                ++inner;
        }
    }
    return {static_cast<float>(inside) * 0.0625f, static_cast<float>(inner) * 0.0625f};
}

QPoint CornerPixel(int corner, int W, int H, int x, int y)
{
    const bool right = corner & 1;
    const bool bottom = corner & 2;
    return {right ? W - 1 - x : x, bottom ? H - 1 - y : y};
}

QRegion WindowShapeRegion(int W, int H, TWindowEdge edge, int R)
{
    if (W < 2 * R || H < 2 * R)
        return {};
    QRegion region(0, 0, W, H);
    const int mask = CornerMask(edge);
    for (int corner = 0; corner < 4; ++corner) {
        if (!(mask & (1 << corner)))
            continue;
        for (int y = 0; y < R; ++y) {
            int n = 0;
            // MeasureRim keeps pixels by the same 0.5 limit; both must change together. With R =
            // 4, row 0 has coverages 0, 3/16, 11/16, so n = 2.
            while (n < R && CornerCoverage(R, n, y).Coverage < 0.5f)
                ++n;
            if (n == 0)
                continue;
            const QPoint outer = CornerPixel(corner, W, H, 0, y);
            const QPoint inner = CornerPixel(corner, W, H, n - 1, y);
            // On right corners the outer pixel has the larger x, hence the minimum.
            region -= QRect(std::min(outer.x(), inner.x()), outer.y(), n, 1);
        }
    }
    return region;
}
