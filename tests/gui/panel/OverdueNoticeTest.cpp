/*
 * Checks the desktop notice about overdue tasks against a fake notification service, with the
 * clock moved by hand. SetUp writes the settings and six tasks but leaves the panel unbuilt, so a
 * test can start the fake service or rewrite the settings before it calls Open. NextReminder then
 * moves the time and runs the check, and the tests wait for the calls that reach the service.
 */
#include "FakeNotifications.h"
#include "PanelFixture.h"
#include "config/Settings.h"

#include <QTest>

namespace {

// Four overdue tasks (one whose text looks like markup), one due today, one
// done: sorted by due date, so "To do" shows the overdue ones oldest first.
class OverdueNoticeTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        WriteConfig({QStringLiteral("sortby=due"), QStringLiteral("overduesound=false"),
                     QStringLiteral("soundinterval=30")});
        WriteDatabase({{QStringLiteral("Water <b>plants</b> & herbs"), 1, 0, QDate(2024, 5, 3)},
                       {QStringLiteral("Pay rent"), 1, 0, QDate(2024, 5, 1)},
                       {QStringLiteral("Due today"), 1, 0, Today},
                       {QStringLiteral("Done long ago"), 2, 0, QDate(2024, 4, 1)},
                       {QStringLiteral("Call the bank"), 1, 0, QDate(2024, 5, 9)},
                       {QStringLiteral("Book tickets"), 1, 0, QDate(2024, 5, 5)}});
        Now = Start;
    }

    // The next moment of the sound's schedule, and its check.
    void NextReminder(int seconds)
    {
        // The panel's clock reads Now, so half an hour passes here without waiting.
        Now = Now.addSecs(seconds);
        Tab()->CheckOverdueSound();
    }

    // Drops the first 21 characters of each journal line and keeps the lines whose rest begins
    // with the given text. A journal that cannot be opened gives an empty list.
    QStringList JournalLines(const QString& start) const
    {
        QFile file(App.UserFolder() + QStringLiteral("Notavo.log"));
        QStringList found;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QString& line :
                 QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n")))
                if (line.mid(21).startsWith(start))
                    found << line.mid(21);
        }
        return found;
    }

    // Hides the fixture's Start method, so these tests call Open themselves.
    const QDateTime Start{Today, QTime(14, 30)};
};

TEST_F(OverdueNoticeTest, ComesWithTheSoundScheduleAndReplacesItselfAndItsActionSlidesThePanelIn)
{
    TFakeNotifications service;
    ASSERT_TRUE(service.Registered);
    Open();
    ASSERT_FALSE(Panel->PanelShown());

    NextReminder(59);
    NextReminder(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Calls.size() == size_t(1); }));
    const TFakeNotifications::TCall& first = service.Calls[0];
    EXPECT_EQ(first.AppName, QStringLiteral("Notavo"));
    EXPECT_EQ(first.ReplacesId, 0u);
    EXPECT_EQ(first.Summary, QStringLiteral("Overdue tasks: 4"));
    // The summary counts four tasks, but the body names just the three oldest, with markup
    // characters escaped; the one due on 9 May is left out.
    EXPECT_EQ(first.Body, QStringLiteral("Pay rent\nWater &lt;b&gt;plants&lt;/b&gt; &amp; herbs\n"
                                         "Book tickets"));
    EXPECT_EQ(first.Actions,
              (QStringList{QStringLiteral("default"), QStringLiteral("Show the list")}));
    // The id comes back after the call; it has to be stored before the next reminder can ask to
    // replace that notice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Tab()->OverdueNotice().NotificationId() == 42u; }));

    // Within the interval nothing; after it the same notification again.
    NextReminder(29 * 60);
    // 29 minutes and 61 seconds make 1801 seconds since the first notice, just over the 30-minute
    // interval.
    NextReminder(61);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Calls.size() == size_t(2); }));
    EXPECT_EQ(service.Calls[1].ReplacesId, 42u);

    // Other notifications' actions, or another action, leave the panel out.
    service.InvokeAction(7, QStringLiteral("default"));
    service.InvokeAction(42, QStringLiteral("dismiss"));
    // A third notice gives the two ignored actions time to arrive before the panel is checked.
    NextReminder(30 * 60 + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Calls.size() == size_t(3); }));
    EXPECT_FALSE(Panel->PanelShown());

    service.InvokeAction(42, QStringLiteral("default"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Panel->PanelShown(); }));
}

TEST_F(OverdueNoticeTest, FollowsItsSwitchEvenWithTheSoundOff)
{
    TFakeNotifications service;
    ASSERT_TRUE(service.Registered);
    // Replaces the whole settings file from SetUp, so it must come before Open.
    WriteConfig({QStringLiteral("overduenotify=false"), QStringLiteral("overduesound=false")});
    Open();
    const TDateTime before = Tab()->LastSound();
    NextReminder(3600);
    EXPECT_EQ(Tab()->LastSound(), before);

    Params.OverdueNotify = true;
    NextReminder(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Calls.size() == size_t(1); }));
    EXPECT_EQ(Tab()->LastSound(), DateTimeFromQDateTime(Now));
}

TEST_F(OverdueNoticeTest, WithoutAServiceNothingHappensAndTheJournalSaysItOnce)
{
    Open();
    NextReminder(61);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return JournalLines(QStringLiteral("Notifications : ")).size() == 1; }));
    NextReminder(30 * 60 + 1);
    NextReminder(30 * 60 + 1);
    // Leaves time for a second journal line to turn up, if one were written.
    QTest::qWait(300);
    EXPECT_EQ(JournalLines(QStringLiteral("Notifications : ")).size(), 1);
    EXPECT_FALSE(Panel->PanelShown());
}

} // namespace
