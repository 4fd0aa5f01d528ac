#pragma once

#include <QString>

// The text with its control characters (NUL, line breaks, tabs...) replaced by
// their visible symbols (U+2400 to U+2421), so that a value quoted in a
// message or a journal line shows whole and stays on one line.
QString VisibleText(const QString& text);
