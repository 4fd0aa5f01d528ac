#pragma once

#include "config/WindowEdge.h"

#include <QPoint>
#include <QRegion>

// The rounded outline of the panel and of the screen tab: the two corners away
// from the screen edge are rounded with radius R. Corners are numbered
// 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.

// The set of rounded corners for the edge, one bit per corner number.
int CornerMask(TWindowEdge edge);

// How much of a corner pixel lies inside the circle of radius R centred at
// (R, R) of the corner's R x R square (x, y counted from the outer corner,
// both 0 to R - 1), measured on 4 x 4 samples. Inner is the share of samples
// at least 1.2 pixels inside the arc.
struct TCornerCoverage
{
    float Coverage;
    float Inner;
};
TCornerCoverage CornerCoverage(int R, int x, int y);

// Window coordinates of the pixel (x, y) of the corner, counted from the
// window's outer corner, in a window of W x H.
QPoint CornerPixel(int corner, int W, int H, int x, int y);

// The window region: the rectangle W x H less, in each rounded corner and each
// row, the leading pixels that are less than half covered. An empty region when
// W or H is below 2 x R: the window then keeps the region it has.
QRegion WindowShapeRegion(int W, int H, TWindowEdge edge, int R);
