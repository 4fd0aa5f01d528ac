#pragma once

#include "config/WindowEdge.h"

#include <QRect>
#include <QString>

// Where the panel and the screen tab stand for an edge of the work area.
struct TPlacement
{
    QRect Panel;
    QRect Tab;
};

// The panel at the middle of the edge, inside the work area when shown and
// just beyond it when hidden; the tab (thickness x length) touches the panel's
// inner side. The panel has the given size, less what the work area cannot
// hold: panel and tab always fit it. Halvings truncate towards zero.
TPlacement PlaceFor(TWindowEdge edge, const QRect& workArea, const QSize& panel, bool shown,
                    int tabThickness, int tabLength);

// The glyph of the tab: it points the way the panel moves on the next click.
QString TabGlyph(TWindowEdge edge, bool shown);
