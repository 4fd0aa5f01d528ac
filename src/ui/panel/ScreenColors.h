#pragma once

#include "config/Color.h"

#include <QColor>

// A setting's colour as painted on screen (system colours through the
// application's palette).
QColor ScreenColor(TColor colour);
