#pragma once

#include <QSize>

class QWindow;

namespace Platform {

// The two kinds of window at the screen edge.
enum class TEdgeWindow
{
    // Takes the keyboard: an ordinary window kept above the others.
    Panel,
    // The small handle beside it: a dock, which window managers neither move
    // inwards from the screen edge nor put behind ordinary windows.
    Handle,
};

// Keeps one of the program's windows out of the task bar, the pager and the
// window switcher, on every virtual desktop. Window managers drop these states
// when a window is hidden, so call it each time before the window is shown.
void PrepareToShow(QWindow* window, TEdgeWindow kind);

// The size of the whole desktop (the X screen's root window), also while no
// monitor is active; empty where that cannot be asked.
QSize DesktopSize();

// Asks the window manager to give the keyboard to the window, as a click on
// it would. For a window of the program that had the keyboard until one of
// its boxes closed: some window managers hand it to another program's window
// then, and take the program's own request for a stolen focus.
void Activate(QWindow* window);

} // namespace Platform
