/*
 * Compares where windows were asked to stand with where the display server reports them. Placed()
 * keeps the latest request for a window and starts the timer; Check() runs when it fires and
 * starts it again while a window is off. Five checks in a row with a misplaced window write one
 * journal entry, after which the object ignores further placements.
 */
#include "ui/panel/PlacementWatch.h"

#include "services/Journal.h"

#include <QWindow>
#include <algorithm>
#include <utility>

namespace {

// A window manager may take a moment to map and move a window; a place is
// taken as refused only when it stays wrong over this many checks.
constexpr int kChecksBeforeRefusal = 5;

QString PointText(const QPoint& point)
{
    return QString::number(point.x()) + QLatin1Char(',') + QString::number(point.y());
}

} // namespace

TPlacementWatch::TPlacementWatch(TOriginReader readOrigin, std::chrono::milliseconds interval,
                                 QObject* parent)
    : QObject(parent), FReadOrigin(std::move(readOrigin))
{
    // A single shot lets the watch fall quiet once the windows stand right; Check() starts the
    // timer again itself when it needs another look.
    FTimer.setSingleShot(true);
    FTimer.setInterval(interval);
    connect(&FTimer, &QTimer::timeout, this, &TPlacementWatch::Check);
}

void TPlacementWatch::Placed(QWidget* window, const QPoint& requested)
{
    if (FJournalled)
        return;
    // A window has one entry, so a later place replaces the earlier one and Check() never compares
    // with an outdated request.
    auto known =
        std::find_if(FRequests.begin(), FRequests.end(),
                     [window](const TRequest& request) { return request.Window == window; });
    if (known == FRequests.end())
        FRequests.push_back({window, requested});
    else
        known->Requested = requested;
    // The new place gets its full count of checks. Starting a running timer restarts it, so a
    // quick series of placements is checked one interval after the last.
    FMisses = 0;
    FTimer.start();
}

void TPlacementWatch::Check()
{
    for (const TRequest& request : FRequests) {
        // A destroyed window leaves a null QPointer, and a widget has no window handle before its
        // native window exists. Such entries, like hidden windows, are passed over and do not
        // count as misses.
        if (request.Window.isNull() || !request.Window->isVisible() ||
            request.Window->windowHandle() == nullptr)
            continue;
        const auto origin = FReadOrigin(*request.Window->windowHandle());
        if (!origin || *origin == request.Requested)
            continue;
        // The loop leaves at the first misplaced window, so one check adds at most one miss,
        // however many windows are off. Misses one to four start the timer again; the fifth goes
        // on to the journal.
        if (++FMisses < kChecksBeforeRefusal) {
            FTimer.start();
            return;
        }
        WriteJournal(QStringLiteral("Fenêtres : placées ailleurs par le gestionnaire de fenêtres "
                                    "(demandé ") +
                     PointText(request.Requested) + QStringLiteral(", obtenu ") +
                     PointText(*origin) + QLatin1Char(')'));
        FJournalled = true;
        FRequests.clear();
        return;
    }
    // No window was seen out of place, so the row of misses is broken and the timer stays stopped
    // until the next placement.
    FMisses = 0;
}
