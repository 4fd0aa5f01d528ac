#include "PanelFixture.h"
#include "ui/params/FrmParams.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The panel slid in and active, as the user has it while working.
class FocusReturnTest : public PanelTest
{
protected:
    void ShowActive()
    {
        Panel->ShowPanel();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Panel.get()));
    }

    // Waits until the panel is the active window again with the keyboard in
    // control; false when it never is.
    bool KeyboardBackIn(QWidget* control)
    {
        return QTest::qWaitFor([&] {
            return QApplication::activeWindow() == Panel.get() &&
                   QApplication::focusWidget() == control;
        });
    }

    // The control that has the keyboard, for a failure's message.
    static std::string KeyboardPlace()
    {
        const QWidget* control = QApplication::focusWidget();
        return control != nullptr ? control->objectName().toStdString() : "no control";
    }
};

struct TBoxCase
{
    const char* Name;
    // True: the list has the keyboard when the key comes; false: the entry line.
    bool FromList;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Answer;
};

TEST_F(FocusReturnTest, EveryBoxAndDialogGivesTheKeyboardBackToTheControlThatHadIt)
{
    Start(u"priority"_s, {{u"A"_s}, {u"B"_s}, {u"C"_s, 2}});
    TFrmParams settings(Panel.get(), Panel.get());
    // No languages folder lies beside the test program: the settings say so.
    Boxes.Take();
    ShowActive();
    const TBoxCase cases[] = {
        {"the confirmation of Delete", true, Qt::Key_Delete, Qt::NoModifier, "btnNo"},
        {"the Task dialog's OK", true, Qt::Key_F2, Qt::NoModifier, "btnOK"},
        {"the Task dialog's Cancel", true, Qt::Key_F2, Qt::NoModifier, "btnCancel"},
        {"the manual-order message", true, Qt::Key_Up, Qt::AltModifier, "btnOK"},
        {"the confirmation of the purge", false, Qt::Key_V, Qt::AltModifier, "btnNo"},
        {"the confirmation of the purge from the list", true, Qt::Key_V, Qt::AltModifier,
         "btnNo"},
        {"the settings", false, Qt::Key_P, Qt::AltModifier, nullptr},
    };
    for (const TBoxCase& box : cases) {
        Focus(List1(), 1);
        QWidget* control = box.FromList ? static_cast<QWidget*>(List1()) : Edit();
        control->setFocus();
        ASSERT_TRUE(KeyboardBackIn(control)) << box.Name;
        if (box.Answer != nullptr)
            Boxes.Queue(box.Answer);
        else
            Boxes.Queue([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
        QTest::keyClick(control, box.Key, box.Modifiers);
        const auto seen = Boxes.Take();
        EXPECT_EQ(seen.size(), 1U) << box.Name << ": " << testing::PrintToString(seen);
        EXPECT_TRUE(KeyboardBackIn(control))
            << "after " << box.Name << " the keyboard is in " << KeyboardPlace();
    }
    EXPECT_EQ(Stored().size(), 3U);
}

TEST_F(FocusReturnTest, ABoxInADialogGivesTheKeyboardBackToTheDialog)
{
    Start(u"date"_s, {{u"A"_s}});
    ShowActive();
    Focus(List1(), 0);
    QWidget* dialogControl = nullptr;
    bool dialogHadIt = false;
    Boxes.Queue([&](QWidget& dialog) {
        auto* text = dialog.findChild<QPlainTextEdit*>(u"edtText"_s);
        ASSERT_NE(text, nullptr);
        text->clear();
        text->setFocus();
        dialogControl = text;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == text; }));
        {
            // OK with an empty text: the warning, answered with OK. Only message
            // boxes are watched: once the warning has gone, the Task dialog
            // under it is the modal window, and it is not this one's to answer.
            TModalAnswers warning(TModalAnswers::OkEveryBox);
            warning.Queue("btnOK");
            QTest::keyClick(text, Qt::Key_Return);
            EXPECT_EQ(warning.Take().size(), 1U);
        }
        dialogHadIt = QTest::qWaitFor([&] {
            return QApplication::activeWindow() == &dialog &&
                   QApplication::focusWidget() == dialogControl;
        });
        static_cast<QDialog&>(dialog).reject();
    });
    QTest::keyClick(List1(), Qt::Key_F2);
    EXPECT_TRUE(dialogHadIt) << "the warning did not give the keyboard back to the Task dialog";
    EXPECT_TRUE(KeyboardBackIn(List1()));
}

TEST_F(FocusReturnTest, TheReminderShowingThePanelUnderABoxMovesNoKeyboardForGood)
{
    Start(u"date"_s, {{u"A"_s}, {u"B"_s}});
    ShowActive();
    Focus(List1(), 1);
    ASSERT_TRUE(KeyboardBackIn(List1()));
    bool answered = false;
    Boxes.Queue([&](QWidget& box) {
        // The overdue notification's "Show" while the confirmation waits: the
        // panel puts the keyboard in its entry line.
        Panel->ShowPanel();
        QCoreApplication::processEvents();
        // The next key still answers the box.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_N);
        answered = QTest::qWaitFor([&] { return !box.isVisible(); });
    });
    QTest::keyClick(List1(), Qt::Key_Delete);
    EXPECT_TRUE(answered) << "the key after the panel was shown did not reach the box";
    EXPECT_EQ(Boxes.Take().size(), 1U);
    EXPECT_EQ(Texts(List1()), (QStringList{u"A"_s, u"B"_s}));
    // Once the box has gone, the keyboard is where it was when the box came.
    EXPECT_TRUE(KeyboardBackIn(List1()))
        << "the keyboard is in " << KeyboardPlace();
}

TEST_F(FocusReturnTest, AControlFocusedInThePanelWhileABoxWaitsGivesWayToTheOneThatHadIt)
{
    Start(u"date"_s, {{u"A"_s}});
    ShowActive();
    Focus(List1(), 0);
    ASSERT_TRUE(KeyboardBackIn(List1()));
    // Whatever moves the panel's own focus while the confirmation waits.
    Boxes.Queue("btnNo", [this](QWidget&) { Edit()->setFocus(); });
    QTest::keyClick(List1(), Qt::Key_Delete);
    EXPECT_EQ(Boxes.Take().size(), 1U);
    EXPECT_TRUE(KeyboardBackIn(List1()))
        << "the keyboard is in " << KeyboardPlace();
}

TEST_F(FocusReturnTest, ANewEdgeInTheSettingsKeepsThePageAndTheListInUse)
{
    Start(u"date"_s, {{u"A"_s}, {u"B"_s, 2}});
    TFrmParams settings(Panel.get(), Panel.get());
    Boxes.Take();
    ShowActive();
    Focus(List2(), 0);
    ASSERT_TRUE(KeyboardBackIn(List2()));
    Boxes.Queue([](QWidget& dialog) {
        dialog.findChild<QComboBox*>(u"cmbxConfPos"_s)->setCurrentIndex(1);
        static_cast<QDialog&>(dialog).reject();
    });
    QTest::keyClick(List2(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(Boxes.Take().size(), 1U);
    EXPECT_EQ(Pages()->currentWidget(), Sheet("TabSheet2"));
    EXPECT_TRUE(KeyboardBackIn(List2()));
    EXPECT_TRUE(List2()->isVisible());
}

} // namespace
