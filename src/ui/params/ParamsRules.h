#pragma once

#include <QRect>
#include <QString>

// Small rules of the settings dialog, kept apart so that they can be
// checked without the dialog.

// "15 min" below an hour, whole hours as "1 h", "2 h".
QString IntervalCaption(int minutes);

// "Français", "Deutsch", "Italiano", "English" for their codes (any letter
// case); any other code as it is.
QString LanguageDisplayName(const QString& code);

// The path to store for a background picture: relative to the per-user
// folder userFolder (which ends in a separator) when it lies there, else
// the path itself.
QString StoredPicturePath(const QString& picture, const QString& userFolder);

// The window rectangle moved left or up just enough to lie inside area
// (its left and top edges kept inside first when it is larger).
QRect FitInside(const QRect& window, const QRect& area);
