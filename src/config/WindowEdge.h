#pragma once

#include <QString>

// The screen edge the side panel is docked to. The names are also the stored
// text of the setting.
enum TWindowEdge : qint32
{
    weTop,
    weBottom,
    weLeft,
    weRight
};

// "weTop", "weBottom", "weLeft" or "weRight".
QString WindowEdgeName(TWindowEdge edge);

// The edge whose name matches without regard to letter case; weTop otherwise.
TWindowEdge WindowEdgeFromName(const QString& name);
