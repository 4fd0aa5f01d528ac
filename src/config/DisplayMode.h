#pragma once

#include "config/Color.h"

#include <QString>
#include <array>

// The stored display-mode values, in the order the settings dialog lists them.
inline constexpr std::array<const char*, 3> arLstClesIni{"System", "BlackWhite", "WhiteBlack"};

// The translated label shown for a display-mode value ("System" for any
// value that is not one of the other two).
QString DisplayModeLabel(const QString& value);

// The colours of the entry line and the task lists in a display mode.
struct TDisplayColors
{
    TColor Background;
    TColor Text;
};

// "System" gives the window colours of the system palette, "BlackWhite" black
// on white; any other value (exact comparison) white on black.
TDisplayColors DisplayModeColors(const QString& textDisplay);
