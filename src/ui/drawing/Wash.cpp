#include "ui/drawing/Wash.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The washed value of every 8-bit channel value, for one target channel.
std::array<int, 256> WashTable(int target, float t)
{
    std::array<int, 256> table{};
    const float to = static_cast<float>(target * 257);
    for (int v = 0; v < 256; ++v) {
        const float from = static_cast<float>(v * 257);
        const long washed = std::lrint((to - from) * t + from);
        table[v] = static_cast<int>(std::clamp(washed, 0L, 65535L) >> 8);
    }
    return table;
}

} // namespace

QImage MakeWash(const QImage& image, QRgb colour, float t)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const std::array<int, 256> red = WashTable(qRed(colour), t);
    const std::array<int, 256> green = WashTable(qGreen(colour), t);
    const std::array<int, 256> blue = WashTable(qBlue(colour), t);
    QImage wash(source.size(), QImage::Format_RGB32);
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(wash.scanLine(y));
        // Neighbouring pixels are often equal (a plain background always is):
        // the last result is reused for them.
        QRgb last = ~in[0];
        QRgb washed = 0;
        for (int x = 0; x < width; ++x) {
            if (in[x] != last) {
                last = in[x];
                washed = qRgb(red[qRed(last)], green[qGreen(last)], blue[qBlue(last)]);
            }
            out[x] = washed;
        }
    }
    return wash;
}
