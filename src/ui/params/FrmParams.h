#pragma once

#include "config/IniFile.h"
#include "config/OptionCombo.h"
#include "ui/params/HotkeyChanger.h"

#include <QDialog>
#include <QStringList>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTreeWidget;
class TColorBox;
class TSettingsPanel;

// The settings dialog. Created once at start, after the panel, and shown
// modally any number of times; its controls keep their state between
// showings. Every change is written to config.ini at once through the
// dialog's own INI file object and, where it shows at once, applied to the
// panel. There is no OK or Cancel: closing the window undoes nothing.
class TFrmParams final : public QDialog
{
    Q_OBJECT

public:
    // panel may be null (no panel: nothing is applied, the information tree
    // says the database is not open).
    explicit TFrmParams(TSettingsPanel* panel, QWidget* parent = nullptr);
    ~TFrmParams() override;

    // The information tree rebuilt (program, database, system).
    void splashinfo();

    // The session's start-up entry (the switch "Start with the session").
    bool DemarrageWindosActif() const;
    bool ActiverDemarrageWindows();
    bool DesactiverDemarrageWindows();

    // What sets the desktop-wide shortcut chosen in "More settings".
    void SetHotkeyChanger(THotkeyChanger changeHotkey) { FChangeHotkey = std::move(changeHotkey); }

protected:
    // Each showing opens at its place, inside the screen, with the focus on
    // the position list.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void SetTabOrder();
    void FormCreate();
    void ConnectChangeActions();

    QString iniLit(const QString& key, const QString& def) const;
    void iniEcrit(const QString& key, const QString& value);

    void RemplisCmbxConfPos();
    void RempliscmbxConfLng();
    void RemplisCmbxClrTxt();
    void UpdateBackgroundControls();
    void BackgroundChanged();
    void PlaceOnScreen();
    bool FormKeyDown(const QKeyEvent& event);

    // Change actions.
    void cmbxConfPosChange();
    void cmbxConfLngChange();
    void cmbxClrConfWinChange();
    void cmbxClrTxtChange();
    void cmbxSortChange();
    void chkDemarrageClick();
    void chkMiseAJourClick();
    void cmbxBgModeChange();
    void cmbxPatternChange();
    void btnBgImageClick();
    void cmbxImageModeChange();
    void cmbxClrConfBlinkChange();
    void CheckBox1Click();
    void chkOverdueBlinkClick();
    void chkOverdueSoundClick();
    void cmbxSoundIntervalChange();
    void btnSoundTestClick();
    void btnMoreSettingsClick();

    TSettingsPanel* FPanel;
    THotkeyChanger FChangeHotkey;
    std::unique_ptr<TIniFile> FIni;
    QStringList LangCodes;
    std::vector<std::unique_ptr<TOptionCombo>> FDisplayModes;

    QGroupBox* gbDisplay;
    QGroupBox* gbInfo;
    QGroupBox* gbBackground;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox3;

    QLabel* Label1;
    QComboBox* cmbxConfPos;
    QLabel* Label3;
    QComboBox* cmbxConfLng;
    QLabel* Label2;
    TColorBox* cmbxClrConfWin;
    QLabel* Label4;
    QComboBox* cmbxClrTxt;
    QLabel* Label6;
    QComboBox* cmbxSort;
    QCheckBox* chkDemarrage;
    QCheckBox* chkMiseAJour;
    QPushButton* btnMoreSettings;

    QTreeWidget* TreeView1;

    QLabel* Label7;
    QComboBox* cmbxBgMode;
    QLabel* Label8;
    QComboBox* cmbxPattern;
    QPushButton* btnBgImage;
    QLabel* lblBgImage;
    QLabel* Label9;
    QComboBox* cmbxImageMode;

    QLabel* Label5;
    TColorBox* cmbxClrConfBlink;
    QCheckBox* CheckBox1;

    QCheckBox* chkOverdueBlink;
    QCheckBox* chkOverdueSound;
    QComboBox* cmbxSoundInterval;
    QPushButton* btnSoundTest;
};

// The settings dialog of this run (null outside its lifetime).
extern TFrmParams* FrmParams;
