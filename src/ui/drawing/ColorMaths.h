#pragma once

#include "config/Color.h"

#include <QPalette>
#include <QRgb>

// Colour arithmetic of the panel's drawing. Every result is an opaque QRgb;
// channels are computed in single precision and rounded to nearest, halves
// to even.

// The plain RGB value of a colour: plain colours as they are, system colours
// through the palette's matching role. The grey of disabled text is made dark
// (or light) enough to read against the window colour.
QRgb ResolveColor(TColor colour, const QPalette& palette);

// Moves each channel of a the fraction t of the way towards b.
QRgb BlendColor(QRgb a, QRgb b, float t);

// The colour with each channel kept to 45 %, for borders.
QRgb DarkenColor(QRgb colour);

// Moves each channel towards white by v when v >= 0, towards black by -v
// otherwise.
QRgb ShadeColor(QRgb colour, float v);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white),
// computed from their relative luminance.
double ContrastRatio(QRgb a, QRgb b);

// The colour itself when it reads against the background (a contrast of at
// least 4.5), else the colour moved in small steps towards another until it does.
QRgb ReadableColor(QRgb colour, QRgb background, QRgb towards);
