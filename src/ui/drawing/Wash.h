#pragma once

#include <QImage>
#include <QRgb>

// A copy of the picture with every pixel moved the fraction t of the way
// towards colour, channel by channel, on 16-bit channel values (an 8-bit value
// v counts as v x 257; the result keeps the high byte). The copy is opaque RGB.
QImage MakeWash(const QImage& image, QRgb colour, float t);
