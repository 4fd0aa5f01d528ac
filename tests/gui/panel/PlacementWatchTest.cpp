#include "ui/panel/PlacementWatch.h"

#include "TempAppData.h"

#include <QFile>
#include <QHash>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kRefusal =
    QStringLiteral("Fenêtres : placées ailleurs par le gestionnaire de fenêtres");

// Two shown windows, and the places where a window manager reports them: a
// window's place, and where it moves once that place has been read.
class PlacementWatchTest : public ::testing::Test
{
protected:
    PlacementWatchTest() : Watch([this](const QWindow& window) { return ReadOrigin(window); }, 10ms)
    {
        for (QWidget* window : {&Panel, &Tab}) {
            window->resize(40, 20);
            window->show();
        }
    }

    std::optional<QPoint> ReadOrigin(const QWindow& window)
    {
        const auto found = Origins.constFind(&window);
        if (found == Origins.constEnd())
            return std::nullopt;
        const QPoint origin = *found;
        if (Later.contains(&window))
            Origins.insert(&window, Later.take(&window));
        return origin;
    }

    void ReportAt(const QWidget& window, const QPoint& origin)
    {
        Origins.insert(window.windowHandle(), origin);
    }

    QString Journal() const
    {
        QFile file(AppData.UserFolder() + QStringLiteral("Notavo.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Long past the checks that a placement starts (on an idle machine).
    static void WaitPastTheChecks() { QTest::qWait(200); }

    TempAppData AppData;
    QWidget Panel;
    QWidget Tab;
    QHash<const QWindow*, QPoint> Origins;
    QHash<const QWindow*, QPoint> Later;
    TPlacementWatch Watch;
};

TEST_F(PlacementWatchTest, AWindowKeptElsewhereIsJournalledOnceWithBothPlaces)
{
    ReportAt(Panel, QPoint(810, 0));
    ReportAt(Tab, QPoint(32, 32));
    Watch.Placed(&Panel, QPoint(810, 0));
    Watch.Placed(&Tab, QPoint(924, 0));
    QTRY_VERIFY_WITH_TIMEOUT(Journal().contains(kRefusal), 5000);
    EXPECT_TRUE(Journal().contains(kRefusal + QStringLiteral(" (demandé 924,0, obtenu 32,32)")))
        << Journal().toStdString();

    // Later placements refused again add nothing.
    Watch.Placed(&Tab, QPoint(924, 550));
    WaitPastTheChecks();
    EXPECT_EQ(Journal().count(kRefusal), 1);
}

TEST_F(PlacementWatchTest, NothingIsJournalledWhenTheWindowsReachTheirPlaces)
{
    // The window manager takes a moment: the tab is still at 0,0 at the first
    // check and at its place from the second on.
    ReportAt(Panel, QPoint(810, 0));
    ReportAt(Tab, QPoint(0, 0));
    Later.insert(Tab.windowHandle(), QPoint(924, 550));
    Watch.Placed(&Panel, QPoint(810, 0));
    Watch.Placed(&Tab, QPoint(924, 550));
    QTRY_VERIFY_WITH_TIMEOUT(Later.isEmpty(), 5000);
    WaitPastTheChecks();
    EXPECT_EQ(Journal().count(kRefusal), 0);
}

TEST_F(PlacementWatchTest, HiddenWindowsAndUnknownPlacesAreLeftOut)
{
    // The slid-out panel is hidden wherever it stands; the tab's place is not
    // known (a platform without global positions).
    Panel.hide();
    ReportAt(Panel, QPoint(810, 0));
    Watch.Placed(&Panel, QPoint(810, -550));
    Watch.Placed(&Tab, QPoint(924, 0));
    WaitPastTheChecks();
    EXPECT_EQ(Journal().count(kRefusal), 0);
}

} // namespace
