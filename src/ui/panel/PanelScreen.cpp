/*
 * Turns the monitor setting into the one rectangle the windows are placed in. Screen and Area work
 * out their answer at each call, so a changed setting or work area counts from the next call on.
 * The exception is the monitor under the pointer, which FollowPointer stores and which holds until
 * it is called again. Changed carries no data: its receiver has to ask for the area anew.
 */
#include "ui/panel/PanelScreen.h"

#include "config/Settings.h"
#include "platform/DesktopWindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

QScreen* FindPanelScreen(const QString& monitor, const QPoint& pointer)
{
    if (monitor == QLatin1StringView("pointer")) {
        // screenAt gives null for a point on no monitor, such as a gap between two; the primary
        // one then serves.
        if (QScreen* screen = QGuiApplication::screenAt(pointer))
            return screen;
    } else if (monitor != QLatin1StringView("primary")) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (QScreen* screen : screens) {
            if (screen->name() == monitor)
                return screen;
        }
    }
    return QGuiApplication::primaryScreen();
}

QRect PlacementArea(const QRect& workArea, const QRect& geometry, const QSize& desktop)
{
    if (!workArea.isEmpty())
        return workArea;
    if (!geometry.isEmpty())
        return geometry;
    return QRect(QPoint(0, 0), desktop);
}

TPanelScreen::TPanelScreen(QObject* parent) : QObject(parent)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (QScreen* screen : screens)
        Watch(screen);
    // A monitor added later needs the same two connections as those present at construction.
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        Watch(screen);
        Q_EMIT Changed();
    });
    // The removed monitor is still listed while this signal runs; the windows
    // are placed again once it is gone.
    connect(qApp, &QGuiApplication::screenRemoved, this, &TPanelScreen::Changed,
            Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &TPanelScreen::Changed);
}

void TPanelScreen::FollowPointer()
{
    if (Params.Monitor == QLatin1StringView("pointer"))
        FPointerScreen = FindPanelScreen(Params.Monitor, QCursor::pos());
}

QScreen* TPanelScreen::Screen() const
{
    // The pointer turns null once the screen is destroyed; the list check also rules out one no
    // longer listed.
    if (Params.Monitor == QLatin1StringView("pointer")) {
        // The panel stays on its monitor until the next slide-in, while that
        // monitor is there.
        if (!FPointerScreen.isNull() && QGuiApplication::screens().contains(FPointerScreen.data()))
            return FPointerScreen;
        return QGuiApplication::primaryScreen();
    }
    return FindPanelScreen(Params.Monitor, QPoint());
}

QRect TPanelScreen::Area() const
{
    const QScreen* screen = Screen();
    const QRect workArea = screen != nullptr ? screen->availableGeometry() : QRect();
    const QRect geometry = screen != nullptr ? screen->geometry() : QRect();
    // The desktop size is asked for only when both rectangles are empty, the one case that uses
    // it.
    const QSize desktop =
        workArea.isEmpty() && geometry.isEmpty() ? Platform::DesktopSize() : QSize();
    return PlacementArea(workArea, geometry, desktop);
}

void TPanelScreen::Watch(QScreen* screen)
{
    connect(screen, &QScreen::availableGeometryChanged, this, &TPanelScreen::Changed);
    connect(screen, &QScreen::geometryChanged, this, &TPanelScreen::Changed);
}
