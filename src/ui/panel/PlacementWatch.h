#pragma once

#include "platform/WindowOrigin.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// Checks, a moment after the windows were placed, whether the window manager
// put them where they were asked to stand. Some compositors place X windows
// themselves; the program then journals it once per run and goes on as it is.
class TPlacementWatch final : public QObject
{
public:
    // Where the display server shows a window (nothing when it cannot tell).
    using TOriginReader = std::function<std::optional<QPoint>(const QWindow&)>;

    // The places are checked every interval after a placement.
    explicit TPlacementWatch(TOriginReader readOrigin = Platform::WindowOrigin,
                             std::chrono::milliseconds interval = std::chrono::seconds(1),
                             QObject* parent = nullptr);

    // The window was just asked to stand with its top-left corner there.
    void Placed(QWidget* window, const QPoint& requested);

private:
    void Check();

    struct TRequest
    {
        QPointer<QWidget> Window;
        QPoint Requested;
    };
    TOriginReader FReadOrigin;
    std::vector<TRequest> FRequests;
    QTimer FTimer;
    int FMisses = 0;
    bool FJournalled = false;
};
