#pragma once

#include <QString>

// Trimming of typed texts: every character up to U+0020 (blanks, tabs, line
// ends and other control characters) counts as blank.

// The text without blanks at either end.
QString TrimBlanks(const QString& text);
// The text without blanks at its end; leading blanks stay.
QString TrimTrailingBlanks(const QString& text);
