/*
 * Drives the task dialog by keys and clicks and compares the task before and after. Where a test
 * goes through Execute, it first queues a step in a TModalAnswers; the step receives the form
 * while Execute runs, and the test then checks the result and the task. Where message boxes
 * matter, a second TModalAnswers answers them and keeps their texts. The other tests build the
 * form themselves and look at layout, focus, labels or saving directly. Tests that change the
 * default locale, which is shared by the whole process, set it back at their end.
 */
#include "FrmItemFixture.h"
#include "ModalAnswers.h"
#include "planning/DateText.h"
#include "ui/drawing/ColorMaths.h"
#include "ui/itemdialog/DateEdit.h"
#include "ui/itemdialog/TaskTextEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>
#include <utility>

namespace {

const QString TextRequired = QStringLiteral("The task text cannot be empty.");
// Only the first line of the warning. A line of examples in the user's locale follows it, so the
// tests compare the start or append that line.
const QString InvalidDate = QStringLiteral("Please enter a valid due date.");

// Every field set here has a value other than zero or empty, so that a field lost on the way
// through the dialog shows up. The blanks around the text and the blank lines around the note are
// there for the trimming on OK.
TItem SampleTask()
{
    TItem item;
    item.Id = 7;
    item.IdSource = 5;
    item.Text = QStringLiteral("  \tBuy milk  ");
    item.Note = QStringLiteral("\n  first line\n\nsecond line\n\n  \n");
    item.Status = 2;
    item.Priority = 3;
    item.DueDate = DateTimeFromQDate(QDate(2024, 6, 1));
    item.Pos = 9;
    item.DateCreation = DateTimeFromQDateTime(QDateTime(QDate(2024, 4, 2), QTime(8, 15)));
    item.DateModification = DateTimeFromQDateTime(QDateTime(QDate(2024, 5, 3), QTime(17, 45)));
    return item;
}

// Compares field by field and exactly, the dates too. A field added to TItem has to be added here
// as well, or the tests will not notice when the dialog changes it.
bool SameTask(const TItem& a, const TItem& b)
{
    return a.Id == b.Id && a.IdSource == b.IdSource && a.Text == b.Text && a.Note == b.Note &&
           a.Status == b.Status && a.Priority == b.Priority && a.DueDate == b.DueDate &&
           a.Pos == b.Pos && a.DateCreation == b.DateCreation &&
           a.DateModification == b.DateModification;
}

// The line edit inside the date edit. The tests type and read text here, and ask the surrounding
// TDateEdit for the day.
QLineEdit* DateText(QWidget& form)
{
    return form.findChild<QLineEdit*>(QStringLiteral("edtDate"));
}

// The texts of the boxes answered since the last look.
QStringList Texts(TModalAnswers& boxes)
{
    QStringList texts;
    for (const TModalAnswers::TSeen& seen : boxes.Take())
        texts << seen.Text;
    return texts;
}

// Replaces the text of a field by typing.
void Retype(QWidget* field, const QString& text)
{
    // Select all and erase work alike in one-line and multi-line fields. With an empty text the
    // field is left erased.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

TEST_F(FrmItemTest, ShowsTheTaskAndOkWritesItBackTrimmed)
{
    TItem item = SampleTask();
    TModalAnswers dialog;
    // Queued before Execute is called, because the form can be reached only while that call runs.
    dialog.Queue([](QWidget& form) {
        // The field shows the text with its blanks. Trimming happens when OK writes the task back,
        // not when it is loaded.
        EXPECT_EQ(Child<TTaskTextEdit>(form, "edtText")->text(), QStringLiteral("  \tBuy milk  "));
        EXPECT_EQ(Child<QPlainTextEdit>(form, "memNote")->toPlainText(),
                  QStringLiteral("\n  first line\n\nsecond line\n\n  \n"));
        EXPECT_TRUE(Child<QRadioButton>(form, "rbPriority3")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(form, "chkDone")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(form, "chkDue")->isChecked());
        EXPECT_TRUE(Child<TDateEdit>(form, "dtDue")->isEnabled());
        EXPECT_EQ(Child<TDateEdit>(form, "dtDue")->Date(), QDate(2024, 6, 1));
        QTest::mouseClick(Child<QPushButton>(form, "btnOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(TFrmItem::Execute(item));

    TItem expected = SampleTask();
    // The text loses blanks at both ends. The note loses them only at its end: its first empty
    // line, the indent and the empty line in the middle stay. All other fields must come back
    // equal, so the dialog does not touch the modification date.
    expected.Text = QStringLiteral("Buy milk");
    expected.Note = QStringLiteral("\n  first line\n\nsecond line");
    EXPECT_TRUE(SameTask(item, expected))
        << item.Text.toStdString() << "|" << item.Note.toStdString();
}

TEST_F(FrmItemTest, KeyboardEditsAreWrittenBack)
{
    TItem item = SampleTask();
    TModalAnswers dialog;
    dialog.Queue([](QWidget& form) {
        Retype(Child<TTaskTextEdit>(form, "edtText"), QStringLiteral("  Call the plumber "));
        auto* note = Child<QPlainTextEdit>(form, "memNote");
        Retype(note, QStringLiteral("  ask for a quote"));
        // Two line breaks and three blanks at the end of the note, which must be gone from the
        // saved note while its leading blanks remain.
        QTest::keyClick(note, Qt::Key_Return);
        QTest::keyClick(note, Qt::Key_Return);
        QTest::keyClicks(note, QStringLiteral("   "));
        QTest::keyClick(Child<QRadioButton>(form, "rbPriority1"), Qt::Key_Space);
        QTest::keyClick(Child<QCheckBox>(form, "chkDone"), Qt::Key_Space);
        Retype(DateText(form), QStringLiteral("2024-07-04"));
        // Enter in the date field accepts the dialog.
        QTest::keyClick(DateText(form), Qt::Key_Return);
    });
    ASSERT_TRUE(TFrmItem::Execute(item));
    EXPECT_EQ(item.Text, QStringLiteral("Call the plumber"));
    EXPECT_EQ(item.Note, QStringLiteral("  ask for a quote"));
    EXPECT_EQ(item.Priority, 1);
    // The sample starts with status 2, shown as ticked, so one press of Space unticks the box and
    // stores 1.
    EXPECT_EQ(item.Status, 1);
    EXPECT_EQ(item.DueDate, DateTimeFromQDate(QDate(2024, 7, 4)));
}

TEST_F(FrmItemTest, TaskWithoutDueDateOffersTodayAndTickingStoresItAtMidnight)
{
    TItem item = SampleTask();
    // Zero stands for no due date, which the dialog shows as an unticked box and a disabled date
    // field.
    item.DueDate = 0;
    item.Status = 1;
    TModalAnswers dialog;
    dialog.Queue([](QWidget& form) {
        auto* due = Child<QCheckBox>(form, "chkDue");
        auto* date = Child<TDateEdit>(form, "dtDue");
        EXPECT_FALSE(due->isChecked());
        EXPECT_FALSE(date->isEnabled());
        // Today is already in the field while it is disabled, so ticking the box is enough to get
        // a valid day.
        EXPECT_EQ(DateText(form)->text(),
                  FormatDateText(QDate(2024, 5, 10), QLocale::system(), 2024));
        QTest::keyClick(due, Qt::Key_Space);
        EXPECT_TRUE(date->isEnabled());
        EXPECT_EQ(date->Date(), QDate(2024, 5, 10));
        QTest::keyClick(Child<TTaskTextEdit>(form, "edtText"), Qt::Key_Return);
    });
    ASSERT_TRUE(TFrmItem::Execute(item));
    EXPECT_EQ(item.DueDate, DateTimeFromQDate(QDate(2024, 5, 10)));
    // A TDateTime counts days in its whole part and holds the time in its fraction. The pinned
    // clock says 14:30, so a fraction here would mean that the time had been stored along with the
    // day.
    EXPECT_EQ(item.DueDate, std::trunc(item.DueDate));
    EXPECT_EQ(item.Status, 1);
}

TEST_F(FrmItemTest, UntickingClearsTheDueDateWithoutCheckingIt)
{
    TItem item = SampleTask();
    TModalAnswers boxes(TModalAnswers::OkEveryBox);
    TModalAnswers dialog;
    dialog.Queue([](QWidget& form) {
        // An empty date would be refused on OK while the box is ticked. It is erased first, as the
        // field is disabled once the box is unticked.
        Retype(DateText(form), QString());
        auto* due = Child<QCheckBox>(form, "chkDue");
        QTest::keyClick(due, Qt::Key_Space);
        EXPECT_FALSE(Child<TDateEdit>(form, "dtDue")->isEnabled());
        QTest::mouseClick(Child<QPushButton>(form, "btnOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(TFrmItem::Execute(item));
    EXPECT_EQ(item.DueDate, 0);
    // A warning would have been answered and listed here, so an empty list shows that none came
    // up.
    EXPECT_TRUE(Texts(boxes).isEmpty());
}

// Locale becomes the default locale before the dialog runs. Stored counts only when Refused is
// false; the refused cases carry 0 there.
struct TDueCase
{
    const char* Locale;
    const char* Typed;
    bool Refused;
    TDateTime Stored;
};

TDateTime Day(int year, int month, int day)
{
    return DateTimeFromQDate(QDate(year, month, day));
}

// What OK does with the date field as typed, the task being due on 2024-06-01
// and today Friday 2024-05-10: the typed day is stored, or the dialog warns
// and stays open with the text as typed.
TEST_F(FrmItemTest, TypedDueDateIsCheckedOnOk)
{
    // Day numbers start from 1899-12-30, which is 0, the value that means no due date, so the
    // first day accepted is 1899-12-31, stored as 1. Without a year, "9.5." has just passed on 10
    // May 2024 and gives 2025, while "24.12." is still to come and gives 2024. "friday" typed on a
    // Friday is a week later, 17 May.
    const TDueCase cases[] = {
        {"en_US", "", true, 0},
        {"en_US", "1899-12-30", true, 0},
        {"en_US", "1899-12-31", false, 1},
        {"en_US", "2024-07-04", false, Day(2024, 7, 4)},
        // The user's locale says which comes first, day or month.
        {"en_US", "12/18/2026", false, Day(2026, 12, 18)},
        {"en_US", "12.18.26", false, Day(2026, 12, 18)},
        {"de_DE", "18/12/2026", false, Day(2026, 12, 18)},
        {"de_DE", "18.12.2026", false, Day(2026, 12, 18)},
        {"de_DE", "18-12-2026", false, Day(2026, 12, 18)},
        {"de_DE", "3/4/2026", false, Day(2026, 4, 3)},
        // The other order where only it gives a day.
        {"en_US", "18/12/2026", false, Day(2026, 12, 18)},
        {"de_DE", "12/18/2026", false, Day(2026, 12, 18)},
        {"C", "12/18/2026", false, Day(2026, 12, 18)},
        // Day and month without a year: the next such day.
        {"de_DE", "24.12.", false, Day(2024, 12, 24)},
        {"de_DE", "9.5.", false, Day(2025, 5, 9)},
        {"en_US", "12/18", false, Day(2024, 12, 18)},
        {"de_DE", "24.12", true, 0},
        // Days named or counted from today.
        {"en_US", "today", false, Day(2024, 5, 10)},
        {"de_DE", "tomorrow", false, Day(2024, 5, 11)},
        {"en_US", "monday", false, Day(2024, 5, 13)},
        {"en_US", "friday", false, Day(2024, 5, 17)},
        {"en_US", "+3", false, Day(2024, 5, 13)},
        // Unreadable text is never taken for another day.
        {"en_US", "xyz", true, 0},
        {"en_US", "the day after", true, 0},
        {"de_DE", "+3 days", true, 0},
    };
    for (const TDueCase& c : cases) {
        SCOPED_TRACE(std::string(c.Locale) + " \"" + c.Typed + "\"");
        // Set before Execute, so that the dialog is created under this locale. The setting is
        // global and is put back after the loop.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.Locale)));
        TItem item = SampleTask();
        bool refused = false;
        TModalAnswers dialog;
        dialog.Queue([&](QWidget& form) {
            // Lives only during this step, so that its list holds just the boxes brought up by OK
            // in this case.
            TModalAnswers boxes(TModalAnswers::OkEveryBox);
            Retype(DateText(form), QString::fromUtf8(c.Typed));
            QTest::mouseClick(Child<QPushButton>(form, "btnOK"), Qt::LeftButton);
            // A dialog still visible after the click has refused the date. The result of Execute
            // is compared separately below, so the two have to agree.
            refused = form.isVisible();
            if (!refused)
                return;
            const QStringList seen = Texts(boxes);
            // A failed ASSERT leaves only the lambda, so the default locale is still restored at
            // the end of the test.
            ASSERT_EQ(seen.size(), 1);
            EXPECT_TRUE(seen.front().startsWith(InvalidDate)) << seen.front().toStdString();
            // Asks the form, not the application, for its focus widget, so the answer does not
            // depend on the window being active.
            EXPECT_EQ(form.focusWidget(), DateText(form));
            EXPECT_EQ(DateText(form)->text(), QString::fromUtf8(c.Typed));
            QTest::mouseClick(Child<QPushButton>(form, "btnCancel"), Qt::LeftButton);
        });
        const bool accepted = TFrmItem::Execute(item);
        EXPECT_EQ(refused, c.Refused);
        EXPECT_EQ(accepted, !c.Refused);
        if (accepted) {
            EXPECT_EQ(item.DueDate, c.Stored);
        }
    }
    QLocale::setDefault(QLocale::system());
}

// The warning names forms that work, in the user's locale, each of which
// the field then takes.
TEST_F(FrmItemTest, InvalidDueDateWarningNamesFormsThatWork)
{
    // The first two examples are 3 June 2024 with and without its year. The short German one keeps
    // its closing dot, since a day and month without it, such as "24.12", are refused.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US", "For example: 6/3/24, 6/3, Monday, +3"},
        {"de_DE", "For example: 03.06.24, 3.6., Monday, +3"},
    };
    for (const auto& [locale, forms] : cases) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        const QString warned = QString::fromLatin1(forms);
        TItem item = SampleTask();
        QStringList seen;
        TModalAnswers dialog;
        dialog.Queue([&](QWidget& form) {
            TModalAnswers boxes(TModalAnswers::OkEveryBox);
            Retype(DateText(form), QStringLiteral("soon"));
            QTest::mouseClick(Child<QPushButton>(form, "btnOK"), Qt::LeftButton);
            seen = Texts(boxes);
            // Takes what follows the first colon and cuts it at ", ", which gives for en_US the
            // four texts "6/3/24", "6/3", "Monday" and "+3". The examples themselves must
            // therefore not contain that separator.
            const QString examples = warned.section(u':', 1).trimmed();
            for (const QString& example : examples.split(QStringLiteral(", "))) {
                Retype(DateText(form), example);
                // HasDate is asked straight after typing, without Enter, so an example must be
                // readable as it stands.
                EXPECT_TRUE(Child<TDateEdit>(form, "dtDue")->HasDate()) << example.toStdString();
            }
            QTest::mouseClick(Child<QPushButton>(form, "btnCancel"), Qt::LeftButton);
        });
        TFrmItem::Execute(item);
        // Compares the whole list: exactly one box, holding the first line, a line feed and the
        // examples.
        EXPECT_EQ(seen, QStringList{InvalidDate + u'\n' + warned});
    }
    QLocale::setDefault(QLocale::system());
}

TEST_F(FrmItemTest, BlankTextIsRefusedAndTheDialogStaysOpen)
{
    // A text of blanks counts as empty but is not erased from the field, which is checked below.
    for (const QString& typed : {QString(), QStringLiteral("   ")}) {
        SCOPED_TRACE(typed.toStdString());
        TItem item = SampleTask();
        TModalAnswers dialog;
        dialog.Queue([&](QWidget& form) {
            TModalAnswers boxes(TModalAnswers::OkEveryBox);
            auto* text = Child<TTaskTextEdit>(form, "edtText");
            Retype(text, typed);
            // The date is erased too: the text is checked first, and alone.
            Retype(DateText(form), QString());
            QTest::keyClick(text, Qt::Key_Return);
            EXPECT_TRUE(form.isVisible());
            EXPECT_EQ(Texts(boxes), QStringList{TextRequired});
            EXPECT_EQ(form.focusWidget(), text);
            EXPECT_EQ(text->text(), typed);
        });
        EXPECT_FALSE(TFrmItem::Execute(item));
        EXPECT_TRUE(SameTask(item, SampleTask()));
    }
}

// Every way out but OK leaves the task as it was, after edits in every control.
TEST_F(FrmItemTest, ClosingWithoutOkLeavesTheTaskUnchanged)
{
    // The three ways out are the Cancel button, Escape and closing the window. Escape is sent to
    // the text field, which has to let it through to the dialog.
    const std::function<void(QWidget&)> closings[] = {
        [](QWidget& form) {
            QTest::mouseClick(Child<QPushButton>(form, "btnCancel"), Qt::LeftButton);
        },
        [](QWidget& form) {
            QTest::keyClick(Child<TTaskTextEdit>(form, "edtText"), Qt::Key_Escape);
        },
        [](QWidget& form) { form.close(); },
    };
    for (const auto& close : closings) {
        TItem item = SampleTask();
        TModalAnswers boxes(TModalAnswers::OkEveryBox);
        TModalAnswers dialog;
        dialog.Queue([&](QWidget& form) {
            // The empty text would be refused on OK. That no box appears shows that leaving in
            // these ways checks nothing.
            Retype(Child<TTaskTextEdit>(form, "edtText"), QString());
            Retype(Child<QPlainTextEdit>(form, "memNote"), QStringLiteral("other"));
            QTest::keyClick(Child<QRadioButton>(form, "rbPriority0"), Qt::Key_Space);
            QTest::keyClick(Child<QCheckBox>(form, "chkDone"), Qt::Key_Space);
            QTest::keyClick(Child<QCheckBox>(form, "chkDue"), Qt::Key_Space);
            close(form);
            EXPECT_FALSE(form.isVisible());
        });
        EXPECT_FALSE(TFrmItem::Execute(item));
        EXPECT_TRUE(SameTask(item, SampleTask()));
        EXPECT_TRUE(Texts(boxes).isEmpty());
    }
}

TEST_F(FrmItemTest, StampsShowShortDateAndTimeOrADash)
{
    TItem item = SampleTask();
    item.DateCreation = 0;
    TFrmItem form;
    // Loading alone fills the labels, so the form needs neither Execute nor show here.
    form.LoadFromItem(item);
    EXPECT_EQ(Child<QLabel>(form, "lblCreated")->text(), QStringLiteral("Created: -"));
    const QLocale locale = QLocale::system();
    EXPECT_EQ(Child<QLabel>(form, "lblModified")->text(),
              QStringLiteral("Modified: ") +
                  locale.toString(QDate(2024, 5, 3), QLocale::ShortFormat) + QLatin1Char(' ') +
                  locale.toString(QTime(17, 45), QLocale::ShortFormat));

    // A value below 1 has a time but the day number 0, so it is shown as a dash just like 0
    // itself.
    item.DateModification = 0.99;
    form.LoadFromItem(item);
    EXPECT_EQ(Child<QLabel>(form, "lblModified")->text(), QStringLiteral("Modified: -"));
}

TEST_F(FrmItemTest, TabWalksTheControlsInTheirVisualOrder)
{
    TFrmItem form;
    form.LoadFromItem(SampleTask());
    form.show();
    // QApplication::focusWidget() gives a widget only while one of the program's windows is
    // active, and the walk below relies on it.
    QApplication::setActiveWindow(&form);
    Child<TTaskTextEdit>(form, "edtText")->setFocus();
    const QStringList controls = {
        QStringLiteral("edtText"),     QStringLiteral("memNote"), QStringLiteral("rgPriority"),
        QStringLiteral("chkDone"),     QStringLiteral("chkDue"),  QStringLiteral("dtDue"),
        QStringLiteral("btnCalendar"), QStringLiteral("btnOK"),   QStringLiteral("btnCancel")};
    // The named control that holds the focus (a radio item stands for its group).
    const auto focused = [&controls] {
        // Climbs from the focus widget to the first listed name: edtDate leads to dtDue and a
        // radio button to rgPriority, while btnCalendar is listed and is found by itself.
        for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
             widget = widget->parentWidget()) {
            if (controls.contains(widget->objectName()))
                return widget->objectName();
        }
        return QString();
    };
    QStringList walked{focused()};
    // The starting control is already in the list, so nine names take eight presses of Tab.
    for (int i = 1; i < controls.size(); ++i) {
        // The task text and the note are multi-line editors, in which Tab can insert a character.
        // The walk also shows that both pass it on as a move.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focused();
    }
    // Joined into one string, so that a failure prints the whole walk beside the expected order.
    EXPECT_EQ(walked.join(QStringLiteral(", ")), controls.join(QStringLiteral(", ")));
}

// Key is pressed together with Alt, and Control names the widget that must then have the keyboard.
struct TMnemonicCase
{
    Qt::Key Key;
    const char* Control;
};

TEST_F(FrmItemTest, EachFieldHasAnAltLetterThatTakesTheKeyboardThere)
{
    TItem item = SampleTask();
    // Without a due date the box starts unticked, so that Alt+D ticks it and moves on into the
    // date. With a date set, the same key would untick it.
    item.DueDate = 0;
    TFrmItem form;
    form.LoadFromItem(item);
    form.show();
    QApplication::setActiveWindow(&form);
    // Alt letters work as shortcuts of the active window, so the test waits until the form is
    // active before it presses any.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(Child<QLabel>(form, "lblText")->text(), QStringLiteral("&Text"));
    const TMnemonicCase cases[] = {
        {Qt::Key_N, "memNote"},
        // The group gives the keyboard to its chosen item.
        {Qt::Key_P, "rbPriority3"},
        {Qt::Key_M, "chkDone"},
        {Qt::Key_T, "edtText"},
        // Ticking "Due on" goes on into the date.
        {Qt::Key_D, "edtDate"},
    };
    // Each key goes to the control the case before it left in focus, so the order matters: Alt+T
    // comes after the others have taken the keyboard away from the text. rbPriority3 is expected
    // because the sample task has priority 3.
    for (const TMnemonicCase& c : cases) {
        QTest::keyClick(QApplication::focusWidget(), c.Key, Qt::AltModifier);
        const auto focused = [] {
            const QWidget* widget = QApplication::focusWidget();
            return widget != nullptr ? widget->objectName() : QString();
        };
        // Polls instead of looking once, as the focus may move only after events still to be
        // handled.
        EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == QLatin1StringView(c.Control); }))
            << c.Control << ": the keyboard is in " << focused().toStdString();
    }
    EXPECT_TRUE(Child<QCheckBox>(form, "chkDue")->isChecked());
}

TEST_F(FrmItemTest, TickingDueOnPutsTheKeyboardInTheDateWithItSelected)
{
    TItem item = SampleTask();
    item.DueDate = 0;
    TModalAnswers dialog;
    dialog.Queue([](QWidget& form) {
        // Only an active window's controls take the keyboard.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        auto* due = Child<QCheckBox>(form, "chkDue");
        due->setFocus();
        QTest::keyClick(due, Qt::Key_Space);
        EXPECT_EQ(QApplication::focusWidget(), DateText(form));
        // The selection covers the whole text, so the first key typed replaces it all instead of
        // adding to it.
        EXPECT_EQ(DateText(form)->selectedText(), DateText(form)->text());
        // What is typed then replaces today.
        QTest::keyClicks(DateText(form), QStringLiteral("2024-12-24"));
        QTest::keyClick(DateText(form), Qt::Key_Return);
    });
    ASSERT_TRUE(TFrmItem::Execute(item));
    EXPECT_EQ(item.DueDate, DateTimeFromQDate(QDate(2024, 12, 24)));
}

TEST_F(FrmItemTest, StampsAreGreyThatReads)
{
    TFrmItem form;
    form.LoadFromItem(SampleTask());
    const QRgb background = form.palette().color(QPalette::Window).rgb();
    for (const char* name : {"lblCreated", "lblModified"}) {
        const QRgb text = Child<QLabel>(form, name)->palette().color(QPalette::WindowText).rgb();
        // Two bounds: the colour must differ from that of ordinary text, yet keep a ratio of at
        // least 4.5 to the window's background. Both colours are read from the palettes, so
        // nothing has to be drawn.
        EXPECT_NE(text, form.palette().color(QPalette::WindowText).rgb()) << name;
        EXPECT_GE(ContrastRatio(text, background), 4.5) << name;
    }
}

TEST_F(FrmItemTest, PriorityGroupOffersTheFiveQuadrantsInOrder)
{
    TFrmItem form;
    // The index is the stored priority: text 0 belongs to rbPriority0, and so on. A change of
    // order here would give other meanings to the priorities of saved tasks.
    const QString texts[] = {
        QStringLiteral("Not set"),
        QStringLiteral("Urgent and important: do it now"),
        QStringLiteral("Important, not urgent: schedule it"),
        QStringLiteral("Urgent, not important: delegate it"),
        QStringLiteral("Neither urgent nor important: drop it"),
    };
    auto* group = Child<QGroupBox>(form, "rgPriority");
    EXPECT_EQ(group->title(), QStringLiteral("&Priority (Eisenhower matrix)"));
    form.show();
    // Spread evenly: the items share the group's inner height in equal bands.
    const QRect inner = group->contentsRect();
    // Kept as a fraction, since the height need not divide by five: at 128 pixels a band is 25.6
    // and item 3 starts 76.8 below the top. The tolerance of one pixel allows for rounding.
    const double band = inner.height() / 5.0;
    for (int priority = 0; priority < 5; ++priority) {
        auto* item = group->findChild<QRadioButton*>(QStringLiteral("rbPriority%1").arg(priority));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(), texts[priority]);
        EXPECT_NEAR(item->y(), inner.top() + priority * band, 1.0) << priority;
        EXPECT_NEAR(item->height(), band, 1.0) << priority;
    }
    EXPECT_EQ(form.size(), QSize(420, 452));
    // Equal limits mean that the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

// 300 characters in words.
QString LongText()
{
    // "word1 " to "word9 " give 54 characters and "word10 " to "word44 " another 245, 299 in all,
    // so the cut at 300 leaves the "w" of the next word at the end. That matters because a blank
    // there would be trimmed on OK, and the text would not be saved unchanged.
    QString text;
    for (int word = 1; text.size() < 300; ++word)
        text += QStringLiteral("word%1 ").arg(word);
    return text.left(300);
}

// The field shows every line of its text, none scrolled away.
void ExpectWhole(TTaskTextEdit* text)
{
    // A scroll bar whose maximum is 0 has nothing to scroll to. The cursor placed at the end then
    // confirms that the last line lies within the visible area.
    EXPECT_EQ(text->verticalScrollBar()->maximum(), 0);
    QTextCursor end(text->document());
    end.movePosition(QTextCursor::End);
    EXPECT_TRUE(text->viewport()->rect().contains(text->cursorRect(end)));
}

TEST_F(FrmItemTest, ALongTextIsShownWholeAndSavedUnchanged)
{
    const QString longText = LongText();
    TItem item = SampleTask();
    item.Text = longText;
    TModalAnswers dialog;
    dialog.Queue([&](QWidget& form) {
        auto* text = Child<TTaskTextEdit>(form, "edtText");
        EXPECT_EQ(text->text(), longText);
        // Wrapped over several lines, the controls below moved down to make room.
        EXPECT_GE(text->height(), 4 * text->fontMetrics().height());
        ExpectWhole(text);
        // 23 is the height of the field with one line, and whatever it gains is added to the form
        // and to everything below. A field 83 high gives 60, so the form is 512 high, the note's
        // label is at 122 and the Cancel button at 474.
        const int grown = text->height() - 23;
        EXPECT_EQ(form.size(), QSize(420, 452 + grown));
        EXPECT_EQ(Child<QLabel>(form, "lblNote")->y(), 62 + grown);
        EXPECT_EQ(Child<QPushButton>(form, "btnCancel")->geometry(),
                  QRect(333, 414 + grown, 75, 25));
        // Enter at its end is OK, not a line break.
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Return);
    });
    ASSERT_TRUE(TFrmItem::Execute(item));
    // Holds only because the long text neither starts nor ends with a blank.
    EXPECT_EQ(item.Text, longText);
}

TEST_F(FrmItemTest, TheTextFieldGrowsAndShrinksWithTheTextAndTakesNoLineBreak)
{
    TFrmItem form;
    form.LoadFromItem(SampleTask());
    form.show();
    auto* text = Child<TTaskTextEdit>(form, "edtText");
    // A short text keeps the design: one line.
    EXPECT_EQ(text->height(), 23);
    EXPECT_EQ(form.size(), QSize(420, 452));

    Retype(text, LongText());
    EXPECT_GT(form.height(), 452);
    ExpectWhole(text);
    // Going back to a short text must undo the growth completely: field, form and the label below
    // return to their first values.
    Retype(text, QStringLiteral("Buy"));
    EXPECT_EQ(text->height(), 23);
    EXPECT_EQ(form.size(), QSize(420, 452));
    EXPECT_EQ(Child<QLabel>(form, "lblNote")->y(), 62);

    // Line breaks typed or pasted never enter the text.
    QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(text, Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier);
    // Holds three kinds of line break: CR LF, LF and the paragraph separator. Each becomes a
    // single blank, CR LF counting as one break. This replaces whatever the clipboard held.
    QGuiApplication::clipboard()->setText(QStringLiteral(" milk\r\nand\nbread\u2029now"));
    text->paste();
    EXPECT_EQ(text->text(), QStringLiteral("Buy milk and bread now"));
    // One block means that no paragraph break is left in the document itself, whatever text()
    // makes of it.
    EXPECT_EQ(text->document()->blockCount(), 1);
}

TEST_F(FrmItemTest, PriorityWithNoItemChosenIsSavedAsNotSet)
{
    TItem item = SampleTask();
    // The radio buttons run from 0 to 4, so 7 matches none of them. Saving then writes 0, the
    // value of "Not set", over the 7 instead of keeping it.
    item.Priority = 7;
    TFrmItem form;
    form.LoadFromItem(item);
    form.SaveToItem(item);
    EXPECT_EQ(item.Priority, 0);
}

} // namespace
