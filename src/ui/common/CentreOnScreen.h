#pragma once

class QWidget;

// Moves a window to the middle of the screen that the reference window is on
// (the primary screen without one), whatever window opened it.
void CentreOnScreen(QWidget* window, const QWidget* reference);
