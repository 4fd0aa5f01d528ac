#pragma once

#include <QImage>
#include <QRgb>
#include <QString>

// The tile of a background pattern on the colour c: "grid" gives a 16 x 16 cell
// with 1-pixel lines 14 % darker at its right and bottom; any other value the
// 64 x 64 "paper" linen, a fixed noise with darker threads every 4 rows and
// columns. The same colour always gives the same tile.
QImage MakePatternTile(const QString& pattern, QRgb c);
