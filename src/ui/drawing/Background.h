#pragma once

#include <QImage>
#include <QPainter>
#include <QRgb>
#include <QString>

// Draws the picture again and again from the top-left corner, across and down,
// until W x H is covered; the last row and column are cut by the painter's
// device. Nothing for an empty picture.
void TileDraw(QPainter& painter, const QImage& picture, int W, int H);

struct TBackgroundResult
{
    // The background at W x H; null for the plain colour, which is painted as
    // a colour rather than kept as a window-sized picture, and when W or H is
    // not above 0.
    QImage Image;
    // The loader's message when the picture file exists but could not be read;
    // empty otherwise.
    QString Error;
};

// The panel's background, always on colour: mode "pattern" tiles the pattern
// ("paper" or "grid"); mode "image" lays the picture at imagePath out as
// imageMode says ("tile", "center", anything else "fill": scaled to cover the
// whole panel, centred); any other mode is the plain colour. A missing picture
// file or a picture without pixels leaves the plain colour, drawn.
TBackgroundResult BuildBackground(int W, int H, QRgb colour, const QString& mode,
                                  const QString& imagePath, const QString& imageMode,
                                  const QString& pattern);
