#pragma once

#include "config/WindowEdge.h"

#include <QImage>
#include <QPainter>
#include <QRgb>

// The 1-pixel border of a window shaped by WindowShapeRegion: a line on each
// side that does not touch the screen edge, and a smooth rim about 1.2 pixels
// wide along each rounded corner. The rim pixels blend the border colour into
// what lies beneath them, so the painter overloads are told what that is: the
// picture painted at (0, 0) beneath the border, or a plain colour. Reading it
// from there keeps the painting a handful of 1-pixel fills, with no read-back
// from the device. Nothing is drawn when W or H is below 2 x R.

// Rim pixels outside the picture are left as they are.
void DrawWindowBorder(QPainter& painter, int W, int H, TWindowEdge edge, int R, QRgb colour,
                      const QImage& beneath);
void DrawWindowBorder(QPainter& painter, int W, int H, TWindowEdge edge, int R, QRgb colour,
                      QRgb beneath);
