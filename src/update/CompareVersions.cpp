/*
 * Orders two dotted version texts part by part as numbers; the first part that differs decides.
 */
#include "update/CompareVersions.h"

#include "store/BlankTrim.h"

#include <QStringList>

namespace {

constexpr int kComparedParts = 3;

int PartOf(const QStringList& parts, int index)
{
    if (index >= parts.size())
        return 0;
    bool ok = false;
    const int value = parts[index].toInt(&ok);
    return ok ? value : 0;
}

} // namespace

int CompareVersions(const QString& a, const QString& b)
{
    const QStringList partsA = TrimBlanks(a).split(QLatin1Char('.'));
    const QStringList partsB = TrimBlanks(b).split(QLatin1Char('.'));
    for (int index = 0; index < kComparedParts; ++index) {
        const int partA = PartOf(partsA, index);
        const int partB = PartOf(partsB, index);
        // "1.10" against "1.9" gives 1: the first parts tie, then 10 beats 9, where comparing
        // texts would say the opposite.
        if (partA != partB)
            return partA > partB ? 1 : -1;
    }
    return 0;
}
