#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

class QScreen;

// The monitor the panel docks to, after the "monitor" setting: "primary",
// "pointer" (the monitor under the mouse pointer when the panel slides in) or
// an output name as RandR reports it. A monitor that is not there (any more)
// gives the primary one. Changed is emitted whenever the monitors or their
// work areas change, so that the windows can be placed again.
class TPanelScreen final : public QObject
{
    Q_OBJECT

public:
    explicit TPanelScreen(QObject* parent = nullptr);

    // In "pointer" mode, takes the monitor under the pointer now: called at
    // start and as the panel slides in.
    void FollowPointer();
    QScreen* Screen() const;
    // The rectangle the panel and the tab are placed in.
    QRect Area() const;

Q_SIGNALS:
    void Changed();

private:
    void Watch(QScreen* screen);

    // The monitor under the pointer at the last slide-in.
    QPointer<QScreen> FPointerScreen;
};

// The monitor of that name (as "xrandr --listmonitors" reports it), the one
// under the pointer for "pointer", else the primary one.
QScreen* FindPanelScreen(const QString& monitor, const QPoint& pointer);

// Where the windows are placed: the monitor's work area; its whole geometry
// when the work area is empty; the whole desktop when the monitor has no size
// either (no monitor is active).
QRect PlacementArea(const QRect& workArea, const QRect& geometry, const QSize& desktop);
