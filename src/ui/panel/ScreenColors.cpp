/*
 * Looks the palette up at each call, so later palette changes count.
 */
#include "ui/panel/ScreenColors.h"

#include "ui/drawing/ColorMaths.h"

#include <QApplication>

QColor ScreenColor(TColor colour)
{
    return QColor::fromRgb(ResolveColor(colour, QApplication::palette()));
}
