#pragma once

#include "ui/params/HotkeyChanger.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class THotkeyRecorder;
class TIniFile;
class TSettingsPanel;

// The settings beside those of the settings dialog, opened from it: the
// desktop-wide shortcut with a key recorder that says when a key cannot be
// had, the desktop notification of overdue tasks, quick-add in the entry
// line, the monitor of the panel, and the way to the sync dialog. As in the
// settings dialog, each change is written to config.ini at once and applied;
// there is no OK or Cancel.
class TFrmMoreSettings final : public QDialog
{
    Q_OBJECT

public:
    // panel may be null (nothing is placed again); changeHotkey may be empty
    // (the shortcut is then only written, for the next start).
    TFrmMoreSettings(TIniFile& ini, TSettingsPanel* panel, THotkeyChanger changeHotkey,
                     QWidget* parent = nullptr);

protected:
    // Opens with the keys in the shortcut field, also where no window manager
    // hands them over.
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void FillMonitors();
    void edtHotkeyRecorded();
    void chkOverdueNotifyClick();
    void chkQuickAddClick();
    void cmbxMonitorChange();

    TIniFile& FIni;
    TSettingsPanel* FPanel;
    THotkeyChanger FChangeHotkey;

    QLabel* lblHotkey = nullptr;
    THotkeyRecorder* edtHotkey = nullptr;
    QLabel* lblHotkeyState = nullptr;
    QCheckBox* chkOverdueNotify = nullptr;
    QCheckBox* chkQuickAdd = nullptr;
    QLabel* lblMonitor = nullptr;
    QComboBox* cmbxMonitor = nullptr;
    QPushButton* btnSync = nullptr;
    QPushButton* btnClose = nullptr;
};

// The text that tells the user how setting the shortcut went (empty when it
// went as asked).
QString HotkeyOutcomeText(THotkeyOutcome outcome);
