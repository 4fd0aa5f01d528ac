#pragma once

#include "config/Color.h"

#include <QPalette>
#include <QRgb>

// Colour arithmetic of the panel's drawing. Every result is an opaque QRgb;
// channels are computed in single precision and rounded to nearest, halves
// to even.

// The plain RGB value of a colour: plain colours as they are, system colours
// through the palette's matching role.
QRgb ResolveColor(TColor colour, const QPalette& palette);

// Moves each channel of a the fraction t of the way towards b.
QRgb BlendColor(QRgb a, QRgb b, float t);

// The colour with each channel kept to 45 %, for borders.
QRgb DarkenColor(QRgb colour);

// Moves each channel towards white by v when v >= 0, towards black by -v
// otherwise.
QRgb ShadeColor(QRgb colour, float v);
