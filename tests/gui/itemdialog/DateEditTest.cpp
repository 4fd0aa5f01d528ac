/*
 * Drives the date edit by keys and clicks, and checks both the day it reports and the text it
 * shows. Typed text goes into its inner line edit, calendar choices through the button or Alt+Down
 * and then the grid of days. The fixture pins the clock for each test, which settles what the day
 * words, the calendar's first selection and the century of short years mean. Expected texts come
 * from the formatting function and the system locale rather than from fixed strings.
 */
#include "ui/itemdialog/DateEdit.h"

#include "planning/DateText.h"
#include "store/Clock.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Edit is a member, so each test starts with a new control. It is constructed before SetUp pins
// the clock.
class DateEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::SetForTests([] { return QDateTime(QDate(2024, 5, 10), QTime(14, 30)); });
        Edit.show();
    }
    void TearDown() override { Clock::Reset(); }

    QLineEdit* Text() { return Edit.findChild<QLineEdit*>(QStringLiteral("edtDate")); }
    static QString Shown(const QDate& date)
    {
        // The year is the pinned clock's. It decides whether two digits are enough for the year,
        // so it has to change together with SetUp.
        return FormatDateText(date, QLocale::system(), 2024);
    }

    // Replaces the field's text by typing it.
    void Type(const QString& text)
    {
        // Goes through key events, so the control sees an edit by the user. An empty text sends no
        // further keys and leaves the field erased.
        QTest::keyClick(Text(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Text(), Qt::Key_Backspace);
        QTest::keyClicks(Text(), text);
    }

    TDateEdit Edit;
};

TEST_F(DateEditTest, ShowsTheDayInTheShortDateFormat)
{
    Edit.SetDate(QDate(2024, 6, 1));
    EXPECT_EQ(Text()->text(), Shown(QDate(2024, 6, 1)));
    EXPECT_TRUE(Edit.HasDate());
    EXPECT_EQ(Edit.Date(), QDate(2024, 6, 1));

    // An invalid QDate stands for no day, here and in the calendar cases.
    Edit.SetDate(QDate());
    EXPECT_EQ(Text()->text(), QString());
    EXPECT_FALSE(Edit.HasDate());
}

TEST_F(DateEditTest, TypedDayTakesEffectAndIsShownInTheLocaleFormatOnLeaving)
{
    Edit.SetDate(QDate(2024, 6, 1));
    Type(QStringLiteral("2024-07-04"));
    // Read before Enter: the day follows the typing, and only the text waits for Enter to be
    // rewritten.
    EXPECT_EQ(Edit.Date(), QDate(2024, 7, 4));
    QTest::keyClick(Text(), Qt::Key_Return);
    EXPECT_EQ(Text()->text(), Shown(QDate(2024, 7, 4)));
    EXPECT_EQ(Edit.Date(), QDate(2024, 7, 4));
}

TEST_F(DateEditTest, ErasedTextMeansNoDay)
{
    Edit.SetDate(QDate(2024, 6, 1));
    Type(QString());
    QTest::keyClick(Text(), Qt::Key_Return);
    EXPECT_FALSE(Edit.HasDate());
    EXPECT_EQ(Text()->text(), QString());
}

TEST_F(DateEditTest, UnreadableTextMeansNoDayAndStaysAsTyped)
{
    Edit.SetDate(QDate(2024, 6, 1));
    Type(QStringLiteral("next friday"));
    EXPECT_FALSE(Edit.HasDate());
    QTest::keyClick(Text(), Qt::Key_Return);
    EXPECT_EQ(Text()->text(), QStringLiteral("next friday"));
    EXPECT_FALSE(Edit.HasDate());
}

TEST_F(DateEditTest, DayWordsAreShownAsTheirDayOnLeaving)
{
    // Today is Friday 2024-05-10.
    const std::pair<const char*, QDate> cases[] = {
        {"tomorrow", QDate(2024, 5, 11)},
        {"+3", QDate(2024, 5, 13)},
        {"Friday", QDate(2024, 5, 17)},
    };
    // The cases share one control, each replacing the day of the one before. A weekday typed on
    // that same weekday means the next one: 10 May plus 7 is 17 May.
    for (const auto& [typed, day] : cases) {
        Type(QString::fromLatin1(typed));
        EXPECT_EQ(Edit.Date(), day) << typed;
        QTest::keyClick(Text(), Qt::Key_Return);
        EXPECT_EQ(Text()->text(), Shown(day)) << typed;
    }
}

// Shown is set before the calendar opens, Key is pressed once in the grid, and Chosen is the day
// after Enter.
struct TCalendarCase
{
    QDate Shown;
    int Key;
    QDate Chosen;
};

TEST_F(DateEditTest, CalendarOpensOnTheDayInForceAndEnterChoosesTheSelection)
{
    // Left and Right move by a day and Down by a week, so 1 June becomes 8 June.
    const TCalendarCase cases[] = {
        {QDate(2024, 6, 1), Qt::Key_Right, QDate(2024, 6, 2)},
        {QDate(2024, 6, 1), Qt::Key_Down, QDate(2024, 6, 8)},
        // Without a day the calendar starts on today.
        {QDate(), Qt::Key_Left, QDate(2024, 5, 9)},
    };
    auto* calendar = Edit.findChild<QCalendarWidget*>(QStringLiteral("calDate"));
    ASSERT_NE(calendar, nullptr);
    for (const TCalendarCase& c : cases) {
        Edit.SetDate(c.Shown);
        QTest::mouseClick(Edit.findChild<QToolButton*>(QStringLiteral("btnCalendar")),
                          Qt::LeftButton);
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->selectedDate(), c.Shown.isValid() ? c.Shown : QDate(2024, 5, 10));
        // QCalendarWidget shows its days in an item view, so the keys are sent there.
        auto* days = calendar->findChild<QAbstractItemView*>();
        QTest::keyClick(days, static_cast<Qt::Key>(c.Key));
        QTest::keyClick(days, Qt::Key_Return);
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_EQ(Edit.Date(), c.Chosen);
        EXPECT_EQ(Text()->text(), Shown(c.Chosen));
    }
}

TEST_F(DateEditTest, AltDownInTheFieldOpensTheCalendar)
{
    auto* calendar = Edit.findChild<QCalendarWidget*>(QStringLiteral("calDate"));
    ASSERT_NE(calendar, nullptr);
    Edit.SetDate(QDate(2024, 6, 1));
    // Down without Alt must leave the calendar closed.
    QTest::keyClick(Text(), Qt::Key_Down);
    EXPECT_FALSE(calendar->isVisible());
    QTest::keyClick(Text(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 6, 1));
    auto* days = calendar->findChild<QAbstractItemView*>();
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(Edit.Date(), QDate(2024, 6, 2));
}

} // namespace
