/*
 * Small rules of the settings dialog that work on their arguments alone: captions, the stored form
 * of a picture path, and the fitting of a window into an area.
 */
#include "ui/params/ParamsRules.h"

#include <algorithm>

namespace {

constexpr int MinutesPerHour = 60;

} // namespace

QString IntervalCaption(int minutes)
{
    // Whole hours only: 45 gives "45 min", 120 gives "2 h".
    if (minutes >= MinutesPerHour)
        return QString::number(minutes / MinutesPerHour) + QStringLiteral(" h");
    return QString::number(minutes) + QStringLiteral(" min");
}

QString LanguageDisplayName(const QString& code)
{
    const QString lower = code.toLower();
    if (lower == u"fr")
        return QStringLiteral("Français");
    if (lower == u"de")
        return QStringLiteral("Deutsch");
    if (lower == u"it")
        return QStringLiteral("Italiano");
    if (lower == u"en")
        return QStringLiteral("English");
    return code;
}

QString StoredPicturePath(const QString& picture, const QString& userFolder)
{
    if (picture.startsWith(userFolder))
        return picture.mid(userFolder.size());
    return picture;
}

QRect FitInside(const QRect& window, const QRect& area)
{
    QRect fitted = window;
    // QRect::right() is left + width - 1, hence the + 1: in an area from 0 to 99, a window 30 wide
    // at 90 moves to 70. The outer max wins for a window wider than the area, keeping its left
    // edge visible.
    fitted.moveLeft(
        std::max(std::min(window.left(), area.right() - window.width() + 1), area.left()));
    fitted.moveTop(
        std::max(std::min(window.top(), area.bottom() - window.height() + 1), area.top()));
    return fitted;
}
