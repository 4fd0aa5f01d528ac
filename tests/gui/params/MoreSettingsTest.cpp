/*
 * Tests the "More settings" window that a button of the settings dialog opens: recording a
 * shortcut, the keys that must not be recorded, and the switches and monitor choice. The window is
 * modal, so each test passes a script to WithMoreSettings, which runs while the button's click is
 * still in progress and has to close the window before that click can return. The real grabbing of
 * a shortcut is replaced through SetHotkeyChanger, so a test decides whether a key is set, cleared
 * or taken. Each change is checked at once, from inside the script.
 */
#include "ParamsFixture.h"
#include "config/Settings.h"
#include "ui/params/FrmMoreSettings.h"
#include "ui/params/HotkeyRecorder.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Adds the one way into the window that all these tests share.
class MoreSettingsTest : public ParamsTest
{
protected:
    // Opens "More settings" from the settings dialog and lets script drive it.
    void WithMoreSettings(const std::function<void(QWidget&)>& script)
    {
        // The script must be queued before the click, which does not return while the window is
        // open.
        Boxes.Queue(script);
        auto* button = Control<QPushButton>("btnMoreSettings");
        ASSERT_NE(button, nullptr);
        button->click();
        // Confirms that the script ran. Had the window not opened, the checks inside the script
        // would have been skipped without a sign.
        EXPECT_TRUE(Boxes.AllUsed());
    }
};

TEST_F(MoreSettingsTest, ARecordedShortcutIsGrabbedAndStoredUnlessItCannotBeHad)
{
    OpenBoth({QStringLiteral("hotkey=Ctrl+Alt+N")});
    // The grab answers as the desktop would: this key is held by another program.
    QStringList asked;
    // Stands in for the grab and notes each request in order. An empty text is a request to give
    // up the shortcut.
    Dialog->SetHotkeyChanger([&asked](const QString& text) {
        asked << text;
        if (text == QLatin1StringView("Ctrl+Alt+T"))
            return THotkeyOutcome::Taken;
        return text.isEmpty() ? THotkeyOutcome::Cleared : THotkeyOutcome::Set;
    });
    WithMoreSettings([this](QWidget& window) {
        auto* recorder = window.findChild<THotkeyRecorder*>(QStringLiteral("edtHotkey"));
        auto* state = window.findChild<QLabel*>(QStringLiteral("lblHotkeyState"));
        ASSERT_NE(recorder, nullptr);
        // The recorder starts from the stored shortcut. Showing it asks for no grab, as the list
        // of requests at the end proves.
        EXPECT_EQ(recorder->Sequence(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
        recorder->setFocus();

        QTest::keyClick(recorder, Qt::Key_J, Qt::ControlModifier | Qt::MetaModifier);
        // The text has a fixed order of modifiers, Meta before Ctrl, whatever order they are given
        // in when the key is pressed.
        EXPECT_EQ(Stored("hotkey"), QStringLiteral("Meta+Ctrl+J"));
        EXPECT_EQ(Params.Hotkey, QStringLiteral("Meta+Ctrl+J"));
        EXPECT_TRUE(state->text().isEmpty());

        // Taken: said in the dialog, the stored key stays.
        QTest::keyClick(recorder, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(state->text(), HotkeyOutcomeText(THotkeyOutcome::Taken));
        EXPECT_FALSE(state->text().isEmpty());
        EXPECT_EQ(Stored("hotkey"), QStringLiteral("Meta+Ctrl+J"));

        // Modifier keys alone record nothing; Backspace clears.
        QTest::keyClick(recorder, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyClick(recorder, Qt::Key_Backspace);
        EXPECT_EQ(Stored("hotkey"), QString());
        EXPECT_TRUE(recorder->text().isEmpty());
        window.close();
    });
    // Three requests in all: the new shortcut, the taken one and the clearing. Ctrl alone caused
    // none.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Meta+Ctrl+J"), QStringLiteral("Ctrl+Alt+T"),
                                  QString()}));
}

TEST_F(MoreSettingsTest, TabMovesOnAndEscapeClosesInsteadOfBeingRecorded)
{
    OpenBoth({});
    int calls = 0;
    Dialog->SetHotkeyChanger([&calls](const QString&) {
        ++calls;
        return THotkeyOutcome::Set;
    });
    WithMoreSettings([](QWidget& window) {
        // The application's focus widget is looked at below, and it belongs to the active window.
        window.activateWindow();
        auto* recorder = window.findChild<THotkeyRecorder*>(QStringLiteral("edtHotkey"));
        recorder->setFocus();
        QTest::keyClick(recorder, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), recorder);
        // Tab has moved the focus away, so it is put back to let the recorder be the one that gets
        // Escape.
        recorder->setFocus();
        QTest::keyClick(recorder, Qt::Key_Escape);
        // Escape has closed the window, so this script needs no close of its own.
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(calls, 0);
    // The config had no hotkey line, and neither key caused one to be written.
    EXPECT_EQ(Stored("hotkey"), QStringLiteral("<none>"));
}

TEST_F(MoreSettingsTest, TheSwitchesAndTheMonitorAreStoredAndApplied)
{
    OpenBoth({QStringLiteral("monitor=DP-7")});
    WithMoreSettings([this](QWidget& window) {
        auto* notify = window.findChild<QCheckBox*>(QStringLiteral("chkOverdueNotify"));
        auto* quickAdd = window.findChild<QCheckBox*>(QStringLiteral("chkQuickAdd"));
        auto* monitor = window.findChild<QComboBox*>(QStringLiteral("cmbxMonitor"));
        ASSERT_NE(notify, nullptr);
        ASSERT_NE(quickAdd, nullptr);
        ASSERT_NE(monitor, nullptr);
        // The config names neither switch, so both start ticked and the first click turns them
        // off.
        EXPECT_TRUE(notify->isChecked());
        notify->click();
        EXPECT_EQ(Stored("overduenotify"), QStringLiteral("false"));
        EXPECT_FALSE(Params.OverdueNotify);

        EXPECT_TRUE(quickAdd->isChecked());
        quickAdd->click();
        EXPECT_EQ(Stored("quickadd"), QStringLiteral("false"));
        EXPECT_FALSE(Params.QuickAdd);
        quickAdd->click();
        EXPECT_EQ(Stored("quickadd"), QStringLiteral("true"));
        EXPECT_TRUE(Params.QuickAdd);

        // A monitor not connected now stays the choice; the others are offered.
        EXPECT_EQ(monitor->currentData().toString(), QStringLiteral("DP-7"));
        EXPECT_GE(monitor->findData(QStringLiteral("primary")), 0);
        // Monitors are found by the data of their entries, which is also the text that gets
        // stored. The captions play no part.
        monitor->setCurrentIndex(monitor->findData(QStringLiteral("pointer")));
        EXPECT_EQ(Stored("monitor"), QStringLiteral("pointer"));
        EXPECT_EQ(Params.Monitor, QStringLiteral("pointer"));
        window.close();
    });
}

} // namespace
