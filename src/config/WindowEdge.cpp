/*
 * Converts edges to text and back; the way back compares with WindowEdgeName, so each spelling
 * stands in one place.
 */
#include "config/WindowEdge.h"

#include <array>

namespace {

// An edge left out of this list would still get a name but would read back as weTop.
constexpr std::array<TWindowEdge, 4> Edges{weTop, weBottom, weLeft, weRight};

} // namespace

QString WindowEdgeName(TWindowEdge edge)
{
    switch (edge) {
    case weTop:
        return QStringLiteral("weTop");
    case weBottom:
        return QStringLiteral("weBottom");
    case weLeft:
        return QStringLiteral("weLeft");
    case weRight:
        return QStringLiteral("weRight");
    }
    return QStringLiteral("weTop");
}

TWindowEdge WindowEdgeFromName(const QString& name)
{
    for (const TWindowEdge edge : Edges) {
        if (name.compare(WindowEdgeName(edge), Qt::CaseInsensitive) == 0)
            return edge;
    }
    return weTop;
}
