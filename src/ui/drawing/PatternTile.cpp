#include "ui/drawing/PatternTile.h"

#include "ui/drawing/ColorMaths.h"

#include <cstdint>

namespace {

QImage MakeGridTile(QRgb c)
{
    constexpr int Size = 16;
    QImage tile(Size, Size, QImage::Format_RGB32);
    tile.fill(c);
    const QRgb line = ShadeColor(c, -0.14f);
    for (int i = 0; i < Size; ++i) {
        tile.setPixel(Size - 1, i, line);
        tile.setPixel(i, Size - 1, line);
    }
    return tile;
}

// Shade of the linen at (x, y): a hashed noise of +/- 3.5 % with a darker
// thread on every fourth row and column.
float PaperShade(std::uint32_t x, std::uint32_t y)
{
    std::uint32_t h = (x * 73856093u) ^ (y * 19349663u);
    h = (h ^ (h >> 13)) * 1274126177u;
    const std::uint32_t n = (h >> 8) & 255u;
    // Computed in double and kept in single precision at each step.
    float v = static_cast<float>(n / 255.0 * 0.07 - 0.035);
    if (y % 4 == 0)
        v = static_cast<float>(v - 0.025);
    if (x % 4 == 0)
        v = static_cast<float>(v - 0.018);
    return v;
}

QImage MakePaperTile(QRgb c)
{
    constexpr int Size = 64;
    QImage tile(Size, Size, QImage::Format_RGB32);
    for (int y = 0; y < Size; ++y) {
        auto* row = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < Size; ++x)
            row[x] = ShadeColor(c, PaperShade(x, y));
    }
    return tile;
}

} // namespace

QImage MakePatternTile(const QString& pattern, QRgb c)
{
    return pattern == QLatin1String("grid") ? MakeGridTile(c) : MakePaperTile(c);
}
