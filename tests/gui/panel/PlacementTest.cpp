/*
 * Checks where the panel and its tab stand on the screen and how they slide in and out. The first
 * tests call PlaceFor, PlacementArea and FindPanelScreen with fixed numbers and need no panel. The
 * later ones open the real panel, click the tab and, in the test of all four edges, take the
 * expected geometry from PlaceFor, so they rely on the numbers checked before. Where a test opens
 * several panels in turn, it resets the old one before the next Open().
 */
#include "ui/panel/Placement.h"

#include "ui/panel/PanelScreen.h"

#include "PanelFixture.h"
#include "config/Settings.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Both rectangles are expected results in screen coordinates, given as left, top, width and
// height.
struct TPlaceCase
{
    TWindowEdge Edge;
    bool Shown;
    QRect Panel;
    QRect Tab;
};

TEST(PlaceFor, PutsPanelAndTabAtTheEdgeOfAnOffsetWorkArea)
{
    // Left 100, top 50, right 1820, bottom 1050; a 300 x 550 panel.
    const QRect workArea(100, 50, 1720, 1000);
    // At the top the panel starts at 100 + (1720 - 300) / 2 = 810 and the tab at 810 + (300 - 72)
    // / 2 = 924. Slid out, the panel lies at 50 - 550 = -500 and the tab moves up to the edge at
    // 50. At the sides the panel starts at 50 + (1000 - 550) / 2 = 275, but the tab is not
    // centred: it stands 25 pixels below the panel's top, at 300.
    const TPlaceCase cases[] = {
        {weTop, true, QRect(810, 50, 300, 550), QRect(924, 600, 72, 16)},
        {weTop, false, QRect(810, -500, 300, 550), QRect(924, 50, 72, 16)},
        {weBottom, true, QRect(810, 500, 300, 550), QRect(924, 484, 72, 16)},
        {weBottom, false, QRect(810, 1050, 300, 550), QRect(924, 1034, 72, 16)},
        {weLeft, true, QRect(100, 275, 300, 550), QRect(400, 300, 16, 72)},
        {weLeft, false, QRect(-200, 275, 300, 550), QRect(100, 300, 16, 72)},
        {weRight, true, QRect(1520, 275, 300, 550), QRect(1504, 300, 16, 72)},
        {weRight, false, QRect(1820, 275, 300, 550), QRect(1804, 300, 16, 72)},
    };
    for (const TPlaceCase& c : cases) {
        // 16 is how far the tab reaches from the edge and 72 its length along it, so it is 72 x 16
        // at top and bottom and 16 x 72 at the sides.
        const TPlacement place = PlaceFor(c.Edge, workArea, QSize(300, 550), c.Shown, 16, 72);
        EXPECT_EQ(place.Panel, c.Panel) << c.Edge << " " << c.Shown;
        EXPECT_EQ(place.Tab, c.Tab) << c.Edge << " " << c.Shown;
    }
}

TEST(PlaceFor, CentresWithHalvingsThatTruncateTowardsZero)
{
    // The room left is 1919 - 300 = 1619, and half of it, 809.5, becomes 809.
    EXPECT_EQ(PlaceFor(weTop, QRect(0, 0, 1919, 1080), QSize(300, 550), true, 16, 72).Panel.left(),
              809);
    // 73 pixels of room more than the panel: 36, not 37.
    EXPECT_EQ(PlaceFor(weLeft, QRect(0, 0, 800, 623), QSize(300, 550), true, 16, 72).Panel.top(),
              36);
    // An odd difference between panel width and tab length.
    EXPECT_EQ(PlaceFor(weBottom, QRect(0, 0, 800, 600), QSize(301, 550), true, 16, 72).Tab.left(),
              249 + 114);
}

// Panel is the size expected after shrinking; the size asked for is 300 x 550 in each case.
struct TSmallAreaCase
{
    const char* Name;
    TWindowEdge Edge;
    QRect WorkArea;
    QSize Panel;
};

TEST(PlaceFor, APanelLargerThanTheWorkAreaGivesUpWhatDoesNotFitBesideTheTab)
{
    // The tab's 16 pixels come off the side that points away from the edge. At the top 496 - 16
    // leaves a height of 480, while at the left the height may fill all 496 and the width of 300
    // still fits beside the tab. On the narrow monitor the width becomes 250 - 16 = 234 at the
    // sides, and at the top the panel gets 250 x (400 - 16) = 250 x 384.
    const TSmallAreaCase cases[] = {
        // 1366 x 768 at 150 %, a task bar of 24 pixels at the top.
        {"top, 150 %", weTop, QRect(0, 16, 910, 496), QSize(300, 480)},
        {"bottom, 150 %", weBottom, QRect(0, 16, 910, 496), QSize(300, 480)},
        {"left, 150 %", weLeft, QRect(0, 16, 910, 496), QSize(300, 496)},
        {"right, 150 %", weRight, QRect(0, 16, 910, 496), QSize(300, 496)},
        // A narrow monitor to the right of another.
        {"left, narrow", weLeft, QRect(1920, 0, 250, 400), QSize(234, 400)},
        {"right, narrow", weRight, QRect(1920, 0, 250, 400), QSize(234, 400)},
        {"top, narrow", weTop, QRect(1920, 0, 250, 400), QSize(250, 384)},
    };
    for (const TSmallAreaCase& c : cases) {
        // The size must be the same in both states. The tab has to stay within the work area even
        // when the panel is out, as it is what brings the panel back; the panel itself must then
        // be wholly outside.
        for (const bool shown : {false, true}) {
            const TPlacement place = PlaceFor(c.Edge, c.WorkArea, QSize(300, 550), shown, 16, 72);
            EXPECT_EQ(place.Panel.size(), c.Panel) << c.Name << " " << shown;
            EXPECT_TRUE(c.WorkArea.contains(place.Tab)) << c.Name << " " << shown;
            if (shown)
                EXPECT_TRUE(c.WorkArea.contains(place.Panel)) << c.Name;
            else
                EXPECT_FALSE(c.WorkArea.intersects(place.Panel)) << c.Name;
        }
    }
}

TEST(PlacementArea, FallsBackToTheMonitorThenToTheDesktopWhenNoMonitorIsActive)
{
    const QSize desktop(1920, 1080);
    // The work area; the monitor's geometry when the work area is empty; the
    // whole desktop when no monitor is active (Qt then reports 0 x 0).
    EXPECT_EQ(PlacementArea(QRect(0, 32, 1920, 1048), QRect(0, 0, 1920, 1080), desktop),
              QRect(0, 32, 1920, 1048));
    // This work area has a position but no size, so it counts as empty.
    EXPECT_EQ(PlacementArea(QRect(1920, 0, 0, 0), QRect(1920, 0, 1280, 1024), desktop),
              QRect(1920, 0, 1280, 1024));
    // With the whole desktop as the area, the tab below comes to 810 + 114 = 924 from the left and
    // 1080 - 16 = 1064 from the top.
    EXPECT_EQ(PlacementArea(QRect(0, 0, 0, 0), QRect(0, 0, 0, 0), desktop),
              QRect(0, 0, 1920, 1080));
    // The tab then stands on the screen, not at -36,-16.
    EXPECT_EQ(PlaceFor(weBottom, PlacementArea(QRect(), QRect(), desktop), QSize(300, 550), false,
                       16, 72)
                  .Tab.topLeft(),
              QPoint(924, 1064));
}

TEST(FindPanelScreen, TakesTheNamedMonitorElseThePrimaryOne)
{
    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(FindPanelScreen(QStringLiteral("primary"), QPoint()), primary);
    EXPECT_EQ(FindPanelScreen(primary->name(), QPoint()), primary);
    // A name that matches no monitor must still give a screen, or the panel would have nowhere to
    // go.
    EXPECT_EQ(FindPanelScreen(QStringLiteral("no such monitor"), QPoint()), primary);
    // The pointer outside every monitor.
    EXPECT_EQ(FindPanelScreen(QStringLiteral("pointer"), QPoint(-5000, -5000)), primary);
}

// The bracket points the way the next click moves the panel: into the screen while it is hidden,
// back to the edge while it is shown. Opposite edges therefore use the same two signs the other
// way round.
struct TEdgeCase
{
    const char* Name;
    TWindowEdge Edge;
    const char* HiddenGlyph;
    const char* ShownGlyph;
};

TEST_F(PanelTest, StartsSlidOutAndEachClickOnTheTabSlidesItTheOtherWay)
{
    const TEdgeCase cases[] = {
        {"weTop", weTop, "\uFE40", "\uFE3F"},
        {"weBottom", weBottom, "\uFE3F", "\uFE40"},
        {"weLeft", weLeft, "\u3009", "\u3008"},
        {"weRight", weRight, "\u3008", "\u3009"},
    };
    WriteDatabase({{QStringLiteral("A")}, {QStringLiteral("B"), 2}});
    for (const TEdgeCase& c : cases) {
        // The old panel goes before the config is rewritten, so that Open() builds a new one at
        // this case's edge.
        Panel.reset();
        WriteConfig({QStringLiteral("position=") + QString::fromLatin1(c.Name)});
        Open();
        TFormTab* tab = Tab();
        ASSERT_NE(tab, nullptr);
        const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize size(300, 550);

        EXPECT_FALSE(Panel->PanelShown()) << c.Name;
        EXPECT_EQ(tab->Panel()->Caption(), QString::fromUtf8(c.HiddenGlyph)) << c.Name;
        EXPECT_EQ(Pages()->currentWidget(), Sheet("TabSheet2")) << c.Name;
        // The geometry is set even while the panel is hidden, so it can be compared in both
        // states.
        EXPECT_EQ(Panel->geometry(), PlaceFor(c.Edge, workArea, size, false, 16, 72).Panel)
            << c.Name;
        EXPECT_EQ(tab->geometry(), PlaceFor(c.Edge, workArea, size, false, 16, 72).Tab) << c.Name;

        // The second round shows that a click leads back to the same state and not just once. It
        // starts with TabSheet2 put in front again, so finding TabSheet1 proves that sliding in
        // switches the page.
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(tab->Panel(), Qt::LeftButton);
            EXPECT_TRUE(Panel->PanelShown()) << c.Name;
            EXPECT_EQ(tab->Panel()->Caption(), QString::fromUtf8(c.ShownGlyph)) << c.Name;
            EXPECT_EQ(Pages()->currentWidget(), Sheet("TabSheet1")) << c.Name;
            EXPECT_EQ(Panel->geometry(), PlaceFor(c.Edge, workArea, size, true, 16, 72).Panel)
                << c.Name;
            EXPECT_EQ(tab->geometry(), PlaceFor(c.Edge, workArea, size, true, 16, 72).Tab)
                << c.Name;

            QTest::mouseClick(tab->Panel(), Qt::LeftButton);
            EXPECT_FALSE(Panel->PanelShown()) << c.Name;
            EXPECT_EQ(tab->Panel()->Caption(), QString::fromUtf8(c.HiddenGlyph)) << c.Name;
            EXPECT_EQ(Panel->geometry(), PlaceFor(c.Edge, workArea, size, false, 16, 72).Panel)
                << c.Name;
            // Slid out, the page in front stays; the next slide-in brings "To do" again.
            Pages()->setCurrentWidget(Sheet("TabSheet2"));
        }
    }
}

TEST_F(PanelTest, OnlyALeftClickOnTheTabSlidesThePanel)
{
    WriteConfig({});
    WriteDatabase({});
    Open();
    TFormTab* tab = Tab();
    ASSERT_NE(tab, nullptr);
    TTabPanel* pnlTab = tab->Panel();
    QTest::mouseClick(pnlTab, Qt::RightButton);
    QTest::mouseClick(pnlTab, Qt::MiddleButton);
    // Pressed on the tab, let go elsewhere: no click.
    QTest::mousePress(pnlTab, Qt::LeftButton);
    // The point is relative to the tab, so -40,-40 lies outside it.
    QTest::mouseRelease(pnlTab, Qt::LeftButton, {}, QPoint(-40, -40));
    EXPECT_FALSE(Panel->PanelShown());
    // A plain left click still works, so the panel stayed out above because of the kind of click
    // and not because the tab was dead.
    QTest::mouseClick(pnlTab, Qt::LeftButton);
    EXPECT_TRUE(Panel->PanelShown());
}

TEST_F(PanelTest, HiddenWhileSlidOutAboveEveryWindowWithTheEntryLineFocusedWhileSlidIn)
{
    WriteConfig({});
    WriteDatabase({});
    Open();
    TFormTab* tab = Tab();
    ASSERT_NE(tab, nullptr);
    // Asks the native window for its flags. windowHandle() is null until that window exists, so
    // this is called only after the tab or the panel has been shown.
    const auto onTop = [](const QWidget* window) {
        return window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    };
    EXPECT_FALSE(Panel->isVisible());
    EXPECT_TRUE(tab->isVisible());
    EXPECT_TRUE(onTop(tab));
    QTest::mouseClick(tab->Panel(), Qt::LeftButton);
    EXPECT_TRUE(Panel->isVisible());
    EXPECT_TRUE(onTop(Panel.get()));
    // focusWidget() names the child that has the focus within this window, so the check does not
    // depend on the window being the active one.
    EXPECT_EQ(Panel->focusWidget(), Edit());
    QTest::mouseClick(tab->Panel(), Qt::LeftButton);
    EXPECT_FALSE(Panel->isVisible());
    EXPECT_TRUE(tab->isVisible());
}

TEST_F(PanelTest, ClosingThePanelOrTheTabEndsTheMessageLoop)
{
    WriteConfig({});
    WriteDatabase({});
    for (const bool closeTab : {false, true}) {
        Panel.reset();
        Open();
        QWidget* window = closeTab ? static_cast<QWidget*>(Tab()) : Panel.get();
        // Without the close request the loop would only end at the guard, with 1.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        // The close request must wait until exec() is running: a quit asked for before the loop
        // starts has no effect. With a delay of 0 it is handled as soon as the loop turns.
        QTimer::singleShot(0, window, [window] { window->close(); });
        EXPECT_EQ(QCoreApplication::exec(), 0) << window->objectName().toStdString();
    }
}

// The panel on a screen lower than it: run at 150 % on the offscreen
// platform's 800 x 600 screen, which Qt then measures as 533 x 400.
class SmallScreenTest : public PanelTest
{
};

TEST_F(SmallScreenTest, PanelTabAndLastTaskStayWithinTheWorkAreaAtEveryEdge)
{
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    // 550 + 16 is the height of panel and tab together at the top or bottom edge. A work area 600
    // high skips the test, one 400 high runs it.
    if (workArea.height() >= 550 + 16)
        GTEST_SKIP() << "this screen holds the whole panel; the scaled run covers it";
    std::vector<TRow> rows;
    // Rows count from 0, so "Task 40" is row 39 below.
    for (int i = 1; i <= 40; ++i)
        rows.emplace_back(QStringLiteral("Task %1").arg(i));
    WriteDatabase(rows);
    for (const char* edge : {"weTop", "weBottom", "weLeft", "weRight"}) {
        Panel.reset();
        WriteConfig({QStringLiteral("position=") + QString::fromLatin1(edge)});
        Open();
        EXPECT_TRUE(workArea.contains(Tab()->geometry())) << edge << " slid out";
        QTest::mouseClick(Tab()->Panel(), Qt::LeftButton);
        ASSERT_TRUE(Panel->PanelShown()) << edge;
        EXPECT_TRUE(workArea.contains(Panel->geometry())) << edge;
        EXPECT_TRUE(workArea.contains(Tab()->geometry())) << edge;
        // The last task scrolls into view within the part of the list on the screen.
        Focus(List1(), 39);
        const QRect lastRow = List1()->visualRect(List1()->model()->index(39, 0));
        const QRect shown = List1()->viewport()->rect();
        EXPECT_TRUE(shown.contains(lastRow)) << edge;
        // visualRect() counts from the list's viewport, the work area from the screen. Both checks
        // are needed: a row can be visible within the viewport while that part of the list lies
        // off the screen.
        const QRect onScreen(List1()->viewport()->mapToGlobal(lastRow.topLeft()), lastRow.size());
        EXPECT_TRUE(workArea.contains(onScreen)) << edge;
        // So does the filter line below the lists.
        QTest::keyClick(Edit(), Qt::Key_F, Qt::ControlModifier);
        auto* filter = Child<QLineEdit>("FilterLine");
        ASSERT_TRUE(filter->isVisible()) << edge;
        // The line's own geometry is relative to its parent, so its corner is mapped to the screen
        // first.
        EXPECT_TRUE(workArea.contains(QRect(filter->mapToGlobal(QPoint(0, 0)), filter->size())))
            << edge;
        // The pages have to end above the filter line, so that it does not cover the last rows of
        // a list.
        EXPECT_LE(Pages()->geometry().bottom(), filter->geometry().top()) << edge;
    }
}

} // namespace
