/*
 * Works out from plain numbers where the panel and its tab go, and which arrow the tab shows. The
 * panel is first cut to what the work area holds beside the tab, then centred along the edge.
 * Hiding shifts it by its own depth, and the tab's place is taken from the panel's, so the two
 * move as one. Nothing is stored between calls.
 */
#include "ui/panel/Placement.h"

#include <algorithm>

TPlacement PlaceFor(TWindowEdge edge, const QRect& workArea, const QSize& panel, bool shown,
                    int tabThickness, int tabLength)
{
    // Right and bottom as exclusive bounds, as the work area is measured.
    const int left = workArea.left();
    const int top = workArea.top();
    // QRect::right() is one less than left plus width, so the sum is used: left 0 and width 1920
    // give 1920, not 1919.
    const int right = workArea.left() + workArea.width();
    const int bottom = workArea.top() + workArea.height();
    const int T = tabThickness;
    const int L = tabLength;
    // The panel gives up what the work area cannot hold beside the tab; its
    // lists scroll.
    const bool acrossTop = edge == weTop || edge == weBottom;
    // The tab takes its thickness from the width at a side edge and from the height at top or
    // bottom. In an area of 1920 x 1040 with a tab 20 thick, a panel of 300 x 1200 becomes 300 x
    // 1040 at the left and 300 x 1020 at the bottom. The zero keeps a tiny work area from giving a
    // negative size.
    const int W = std::max(0, std::min(panel.width(), right - left - (acrossTop ? 0 : T)));
    const int H = std::max(0, std::min(panel.height(), bottom - top - (acrossTop ? T : 0)));

    switch (edge) {
    case weBottom: {
        const int panelLeft = left + (right - left - W) / 2;
        // Hidden, the panel starts at the exclusive bottom, wholly outside the work area, while
        // the tab ends there and stays in reach.
        const int panelTop = shown ? bottom - H : bottom;
        return {QRect(panelLeft, panelTop, W, H),
                QRect(panelLeft + (W - L) / 2, panelTop - T, L, T)};
    }
    case weLeft: {
        const int panelTop = top + (bottom - top - H) / 2;
        const int panelLeft = shown ? left : left - W;
        // On the side edges the tab starts 25 pixels below the panel's top instead of at its
        // middle, and its thickness becomes the width.
        return {QRect(panelLeft, panelTop, W, H), QRect(panelLeft + W, panelTop + 25, T, L)};
    }
    case weRight: {
        const int panelTop = top + (bottom - top - H) / 2;
        const int panelLeft = shown ? right - W : right;
        return {QRect(panelLeft, panelTop, W, H), QRect(panelLeft - T, panelTop + 25, T, L)};
    }
    case weTop:
        // The top edge is worked out after the switch, so the function returns a value on every
        // path.
        break;
    }
    const int panelLeft = left + (right - left - W) / 2;
    const int panelTop = shown ? top : top - H;
    return {QRect(panelLeft, panelTop, W, H), QRect(panelLeft + (W - L) / 2, panelTop + H, L, T)};
}

QString TabGlyph(TWindowEdge edge, bool shown)
{
    const QString up = QStringLiteral("\uFE3F");
    const QString down = QStringLiteral("\uFE40");
    const QString toLeft = QStringLiteral("\u3008");
    const QString toRight = QStringLiteral("\u3009");
    switch (edge) {
    case weBottom:
        // A shown panel leaves towards its edge, so at the bottom the arrow points down; a hidden
        // one comes up.
        return shown ? down : up;
    case weLeft:
        return shown ? toLeft : toRight;
    case weRight:
        return shown ? toRight : toLeft;
    case weTop:
        break;
    }
    return shown ? up : down;
}
