/*
 * Centres a window by subtracting its own middle from the middle of the screen.
 */
#include "ui/common/CentreOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget* window, const QWidget* reference)
{
    // A 400x300 window on a 1920x1080 screen at (0,0) moves to (959,539) - (199,149) = (760,390).
    if (const QScreen* screen =
            reference != nullptr ? reference->screen() : QGuiApplication::primaryScreen())
        window->move(screen->geometry().center() - window->rect().center());
}
