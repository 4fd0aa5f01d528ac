/*
 * Runs the tab's timer by hand under a clock the test sets, and checks when the tab flashes, in
 * which colour, and when the overdue sound is due. OpenOn rebuilds the panel at a chosen moment;
 * tests then set Params, move Now and call Timer1Timer or CheckOverdueSound. Nothing waits for
 * real time: a tick is one call. The sound is followed through LastSound, which moves to the
 * current time when it comes.
 */
#include "PanelFixture.h"
#include "config/Settings.h"

#include <deque>

namespace {

// Two colours that differ from each other and from clOverdue, so the colour of a tick tells which
// reminder set it.
constexpr TColor TabColour = 0x00112233;
constexpr TColor BlinkColour = 0x00445566;

// One to-do task due on the day before Today: overdue today, due on its day.
class ReminderTest : public PanelTest
{
protected:
    void OpenOn(const QDateTime& now)
    {
        // The old panel is gone before the clock changes, so the new one starts its countdown and
        // its sound time from the given moment.
        Panel.reset();
        Now = now;
        Open();
        Params.TabColor = TabColour;
        Params.BlinkColor = BlinkColour;
    }
    void SetUp() override
    {
        PanelTest::SetUp();
        WriteConfig({QStringLiteral("soundinterval=30")});
        // The row reads text, status 1 (to do), priority 0 (none) and due day.
        WriteDatabase({{QStringLiteral("Due yesterday"), 1, 0, Yesterday}});
    }
};

// One setting of the reminders and its outcome. Flashes holds the tab's colour at the three
// decisions, where TabColour means no flash. ToggleAfter is the state of BlinkToggle after the
// last tick. Only when both reminders apply do the colours alternate, overdue first, which leaves
// the toggle false after three flashes.
struct TFlashCase
{
    const char* Name;
    bool Blink;
    bool OverdueBlink;
    bool Overdue;
    bool SlidIn;
    std::vector<TColor> Flashes;
    bool ToggleAfter;
};

TEST_F(ReminderTest, TheTabFlashesInTheColourOfTheRemindersThatApply)
{
    const TFlashCase cases[] = {
        {"both off", false, false, true, false, {TabColour, TabColour, TabColour}, true},
        {"overdue only, none", false, true, false, false, {TabColour, TabColour, TabColour}, true},
        {"overdue only", false, true, true, false, {clOverdue, clOverdue, clOverdue}, true},
        {"blink only", true, false, true, false, {BlinkColour, BlinkColour, BlinkColour}, true},
        {"both, none", true, true, false, false, {BlinkColour, BlinkColour, BlinkColour}, true},
        {"both", true, true, true, false, {clOverdue, BlinkColour, clOverdue}, false},
        {"both, slid in", true, true, true, true, {TabColour, TabColour, TabColour}, true},
    };
    for (const TFlashCase& c : cases) {
        // The task is due on Yesterday, so a clock set to that day makes it due but not yet
        // overdue.
        OpenOn(QDateTime(c.Overdue ? Today : Yesterday, QTime(9, 0)));
        Params.Blink = c.Blink;
        Params.OverdueBlink = c.OverdueBlink;
        Params.OverdueSound = false;
        if (c.SlidIn)
            Panel->ToggleShown();
        TFormTab* tab = Tab();
        ASSERT_NE(tab, nullptr);
        tab->SetRandomForTests([](int) { return 0; });

        // Countdown 5, then 10 each time: the decisions fall on ticks 5, 15, 25.
        std::vector<TColor> flashes;
        for (int tick = 1; tick <= 25; ++tick) {
            tab->Timer1Timer();
            const TColor colour = tab->Panel()->Color();
            // Ticks 5, 15 and 25 leave 5 when divided by 10. On the other ticks the tab must be
            // back in its own colour, so a flash lasts a single tick.
            if (tick % 10 == 5)
                flashes.push_back(colour);
            else
                EXPECT_EQ(colour, TabColour) << c.Name << " tick " << tick;
        }
        EXPECT_EQ(flashes, c.Flashes) << c.Name;
        EXPECT_EQ(tab->BlinkToggle(), c.ToggleAfter) << c.Name;
    }
}

TEST_F(ReminderTest, TheCountdownStartsAtFiveThenTakesTenPlusARandomNumberBelowThirty)
{
    OpenOn(QDateTime(Today, QTime(9, 0)));
    TFormTab* tab = Tab();
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->BlinkCountdown(), 5);
    std::vector<int> bounds;
    // One draw for each countdown that runs out below. More ticks would need more draws, since
    // front() on an empty deque is undefined.
    std::deque<int> draws = {0, 29, 7};
    tab->SetRandomForTests([&](int bound) {
        bounds.push_back(bound);
        const int draw = draws.front();
        draws.pop_front();
        return draw;
    });
    const auto tickTimes = [tab](int count) {
        for (int i = 0; i < count; ++i)
            tab->Timer1Timer();
    };
    tickTimes(4);
    EXPECT_EQ(tab->BlinkCountdown(), 1);
    // The fifth tick ends the first countdown and the draw of 0 gives 10 + 0 = 10. The later draws
    // give 10 + 29 = 39 and 10 + 7 = 17.
    tickTimes(1);
    EXPECT_EQ(tab->BlinkCountdown(), 10);
    // Also while the panel is slid in, where nothing flashes.
    Panel->ToggleShown();
    tickTimes(10);
    EXPECT_EQ(tab->BlinkCountdown(), 39);
    tickTimes(39);
    EXPECT_EQ(tab->BlinkCountdown(), 17);
    EXPECT_EQ(bounds, (std::vector{30, 30, 30}));
}

TEST_F(ReminderTest, TheSoundComesAMinuteAfterTheStartThenEveryInterval)
{
    const QDateTime start(Today, QTime(14, 30));
    OpenOn(start);
    Params.OverdueSound = true;
    TFormTab* tab = Tab();
    ASSERT_NE(tab, nullptr);
    // Times count in days of 1440 minutes. Starting 29 minutes back with an interval of 30 leaves
    // one minute until the first sound.
    const TDateTime first = DateTimeFromQDateTime(start) - 29.0 / 1440;
    EXPECT_NEAR(tab->LastSound(), first, 1e-9);

    struct TStep
    {
        int Seconds;
        bool Sounds;
    };
    // Seconds since the start at 14:30. The first sound comes at 61, and the interval then runs
    // from there: 1860 is 29:59 later and silent, 1862 is 30:01 later and sounds, and 1863 is only
    // a second after that one.
    const TStep steps[] = {
        {59, false},
        {61, true},
        {61 + 29 * 60 + 59, false},
        {61 + 30 * 60 + 1, true},
        {61 + 30 * 60 + 2, false},
    };
    TDateTime last = first;
    for (const TStep& step : steps) {
        Now = start.addSecs(step.Seconds);
        tab->Timer1Timer();
        if (step.Sounds)
            last = DateTimeFromQDateTime(Now);
        // A silent step must leave the time as it was. The tolerance of 1e-9 day is under a tenth
        // of a millisecond.
        EXPECT_NEAR(tab->LastSound(), last, 1e-9) << step.Seconds;
    }

    // Off, and no notification either: nothing however long it has been.
    Params.OverdueSound = false;
    Params.OverdueNotify = false;
    // Three hours is six intervals, so only the two switches can be holding the sound back.
    Now = start.addSecs(3 * 3600);
    tab->CheckOverdueSound();
    EXPECT_NEAR(tab->LastSound(), last, 1e-9);
}

TEST_F(ReminderTest, WithoutOverdueTasksTheSoundWaitsForTheFirstOne)
{
    // The task is due today: not overdue until midnight.
    const QDateTime start(Yesterday, QTime(8, 0));
    OpenOn(start);
    Params.OverdueSound = true;
    TFormTab* tab = Tab();
    ASSERT_NE(tab, nullptr);
    const TDateTime first = tab->LastSound();
    Now = QDateTime(Yesterday, QTime(23, 59, 59));
    tab->CheckOverdueSound();
    // Almost sixteen hours have passed, far more than the interval, yet the time has not moved:
    // with nothing overdue the wait is not restarted. The first check after midnight can therefore
    // sound at once.
    EXPECT_NEAR(tab->LastSound(), first, 1e-9);
    Now = QDateTime(Today, QTime(0, 0, 1));
    tab->CheckOverdueSound();
    EXPECT_NEAR(tab->LastSound(), DateTimeFromQDateTime(Now), 1e-9);
}

TEST_F(PanelTest, OnlyTasksToDoDueBeforeTodayAreOverdue)
{
    Start(QStringLiteral("date"), {{QStringLiteral("due yesterday"), 1, 0, Yesterday},
                                   {QStringLiteral("due today"), 1, 0, Today},
                                   {QStringLiteral("due tomorrow"), 1, 0, Today.addDays(1)},
                                   {QStringLiteral("done, due yesterday"), 2, 0, Yesterday},
                                   {QStringLiteral("no date")},
                                   {QStringLiteral("due last year"), 1, 0, QDate(2023, 1, 1)}});
    // Yesterday's task and last year's. The done one is left out although its day has passed, and
    // so is the one without a date.
    EXPECT_EQ(Panel->CountOverdue(), 2);
    // The same panel under a later clock: the count follows Now. At midnight today's task joins,
    // while the one due on the new day does not.
    Now = QDateTime(Today.addDays(1), QTime(0, 0));
    EXPECT_EQ(Panel->CountOverdue(), 3);
}

} // namespace
