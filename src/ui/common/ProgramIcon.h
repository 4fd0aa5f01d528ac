#pragma once

#include <QIcon>

// The program's icon: one drawing rendered at build time to a PNG file for
// each size. The files are read on a thread of their own from the first call
// on, while the start goes on.
QIcon ProgramIcon();

// The icon of the screen tab, set before its native window is made. No task
// bar, pager or switcher lists the tab, so it is given the sizes up to 64
// pixels only, those that title bars and window lists draw: a window's icon is
// converted and sent to the display when the window is made, and the two large
// sizes would cost every start a quarter of a megabyte and several
// milliseconds. Dialogs take the icon of the window that owns them, so the
// panel, which owns them, keeps the program's icon.
QIcon EdgeWindowIcon();
