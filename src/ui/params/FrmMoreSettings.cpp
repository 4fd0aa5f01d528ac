/*
 * Builds a dialog whose controls store each change at once, in the ini file and in Params.
 * CreateControls loads the stored values first and connects the signals last, so that loading
 * stores nothing. The handlers write the ini key and then set the matching field of Params. The
 * shortcut takes a longer way: FChangeHotkey tries it first, and it is stored only when that
 * succeeds. The ini file is held by reference and must outlive the dialog.
 */
#include "ui/params/FrmMoreSettings.h"

#include "config/ConfigKeys.h"
#include "config/IniFile.h"
#include "config/Settings.h"
#include "texts/Translations.h"
#include "ui/common/CentreOnScreen.h"
#include "ui/common/ShowHelp.h"
#include "ui/params/HotkeyRecorder.h"
#include "ui/params/SettingsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// The switch has no default, so a compiler that checks enum switches can point out a new outcome
// without a text. The last return serves values outside the enum.
QString HotkeyOutcomeText(THotkeyOutcome outcome)
{
    switch (outcome) {
    case THotkeyOutcome::Set:
    // The empty text also wipes an earlier refusal from the label under the shortcut field.
    case THotkeyOutcome::Cleared:
        return {};
    case THotkeyOutcome::NeedsModifier:
        return Translations::Caption("tfrmmoresettings.hotkeyneedsmodifier",
                                     "Hold Ctrl, Alt or Super with this key.");
    case THotkeyOutcome::Taken:
        return Translations::Caption("tfrmmoresettings.hotkeytaken",
                                     "Another program already uses this key.");
    case THotkeyOutcome::Unsupported:
        return Translations::Caption(
            "tfrmmoresettings.hotkeyunsupported",
            "This session offers no global shortcut: bind \"notavo --toggle\" in the "
            "desktop's keyboard settings.");
    case THotkeyOutcome::UnknownKey:
        return Translations::Caption("tfrmmoresettings.hotkeyunknown",
                                     "No key of this keyboard gives this combination.");
    }
    return {};
}

TFrmMoreSettings::TFrmMoreSettings(TIniFile& ini, TSettingsPanel* panel,
                                   THotkeyChanger changeHotkey, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      FIni(ini), FPanel(panel), FChangeHotkey(std::move(changeHotkey))
{
    setObjectName(QStringLiteral("FrmMoreSettings"));
    setWindowTitle(Translations::Caption("tfrmmoresettings.caption", "More settings"));
    CreateControls();
    CentreOnScreen(this, parent);
}

void TFrmMoreSettings::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activateWindow();
    // Runs on each show, so a dialog that is hidden and shown again starts in this field too.
    edtHotkey->setFocus();
}

void TFrmMoreSettings::CreateControls()
{
    using namespace ConfigKey;
    // Made without a parent; addLayout further down hands it to the dialog's main layout.
    auto* form = new QFormLayout;

    lblHotkey = new QLabel(
        Translations::Caption("tfrmmoresettings.lblhotkey.caption", "Global shortcut"), this);
    edtHotkey = new THotkeyRecorder(this);
    edtHotkey->setObjectName(QStringLiteral("edtHotkey"));
    edtHotkey->setPlaceholderText(
        Translations::Caption("tfrmmoresettings.edthotkey.texthint", "Press a key combination"));
    // The portable format keeps names such as "Ctrl" the same in each language, so a shortcut
    // stored under one language can be read under another. edtHotkeyRecorded must write the same
    // format. A missing key gives an empty sequence.
    edtHotkey->SetSequence(QKeySequence::fromString(FIni.ReadString(ConfigSection, Hotkey, {}),
                                                    QKeySequence::PortableText));
    lblHotkey->setBuddy(edtHotkey);
    form->addRow(lblHotkey, edtHotkey);
    lblHotkeyState = new QLabel(this);
    lblHotkeyState->setObjectName(QStringLiteral("lblHotkeyState"));
    // The outcome texts can be longer than the dialog is wide.
    lblHotkeyState->setWordWrap(true);
    form->addRow(QString(), lblHotkeyState);

    chkOverdueNotify =
        new QCheckBox(Translations::Caption("tfrmmoresettings.chkoverduenotify.caption",
                                            "Desktop notification for overdue tasks"),
                      this);
    chkOverdueNotify->setObjectName(QStringLiteral("chkOverdueNotify"));
    // Without a stored value the notification counts as switched on, as quick-add does below.
    chkOverdueNotify->setChecked(FIni.ReadBool(ConfigSection, OverdueNotify, true));
    form->addRow(QString(), chkOverdueNotify);

    chkQuickAdd =
        new QCheckBox(Translations::Caption("tfrmmoresettings.chkquickadd.caption",
                                            "Read due days and priorities typed in the entry line"),
                      this);
    chkQuickAdd->setObjectName(QStringLiteral("chkQuickAdd"));
    chkQuickAdd->setChecked(FIni.ReadBool(ConfigSection, QuickAdd, true));
    form->addRow(QString(), chkQuickAdd);

    lblMonitor =
        new QLabel(Translations::Caption("tfrmmoresettings.lblmonitor.caption", "Monitor"), this);
    cmbxMonitor = new QComboBox(this);
    cmbxMonitor->setObjectName(QStringLiteral("cmbxMonitor"));
    lblMonitor->setBuddy(cmbxMonitor);
    FillMonitors();
    form->addRow(lblMonitor, cmbxMonitor);

    btnSync =
        new QPushButton(Translations::Caption("tfrmmoresettings.btnsync.caption", "Sync..."), this);
    btnSync->setObjectName(QStringLiteral("btnSync"));
    // Push buttons in a QDialog are auto-default at first, so Enter pressed in another control
    // could click this one.
    btnSync->setAutoDefault(false);
    // Without a panel the button stays disabled, and this is what lets the lambda connected to it
    // use FPanel without a test.
    btnSync->setEnabled(FPanel != nullptr);
    form->addRow(QString(), btnSync);

    btnClose =
        new QPushButton(Translations::Caption("tfrmmoresettings.btnclose.caption", "Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(btnClose, 0, Qt::AlignRight);
    setMinimumWidth(420);

    SetHelpKeyword(edtHotkey, "moresettings");
    SetHelpKeyword(chkOverdueNotify, "moresettings");
    SetHelpKeyword(chkQuickAdd, "moresettings");
    SetHelpKeyword(cmbxMonitor, "moresettings");
    SetHelpKeyword(btnSync, "sync");

    // Connected only after the values are loaded: otherwise setChecked and FillMonitors would run
    // the handlers, which write the file and may have the panel place its windows again.
    connect(edtHotkey, &THotkeyRecorder::Recorded, this, &TFrmMoreSettings::edtHotkeyRecorded);
    connect(chkOverdueNotify, &QCheckBox::toggled, this, &TFrmMoreSettings::chkOverdueNotifyClick);
    connect(chkQuickAdd, &QCheckBox::toggled, this, &TFrmMoreSettings::chkQuickAddClick);
    connect(cmbxMonitor, &QComboBox::currentIndexChanged, this,
            &TFrmMoreSettings::cmbxMonitorChange);
    connect(btnSync, &QPushButton::clicked, this, [this] { FPanel->OpenSyncDialog(this); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// The data of an entry is what gets stored: "primary", "pointer" or a screen's name. The two fixed
// words stay untranslated while their captions follow the language.
void TFrmMoreSettings::FillMonitors()
{
    cmbxMonitor->addItem(
        Translations::Caption("tfrmmoresettings.monitorprimary", "Primary monitor"),
        QStringLiteral("primary"));
    cmbxMonitor->addItem(
        Translations::Caption("tfrmmoresettings.monitorpointer", "Monitor under the mouse pointer"),
        QStringLiteral("pointer"));
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        // A screen without a name could not be stored, as cmbxMonitorChange ignores an empty text.
        if (!screen->name().isEmpty())
            cmbxMonitor->addItem(screen->name(), screen->name());
    }
    // A monitor that is not connected now stays chosen.
    if (cmbxMonitor->findData(Params.Monitor) < 0)
        cmbxMonitor->addItem(Params.Monitor, Params.Monitor);
    // The stored monitor has an entry by now, added just above if need be. When two screens share
    // a name, the first one is selected.
    cmbxMonitor->setCurrentIndex(cmbxMonitor->findData(Params.Monitor));
}

void TFrmMoreSettings::edtHotkeyRecorded()
{
    // An empty sequence gives an empty text, which asks for the shortcut to be removed.
    const QString text = edtHotkey->Sequence().toString(QKeySequence::PortableText);
    // With no changer nothing can refuse the key, so the outcome follows from the text alone.
    const THotkeyOutcome outcome =
        FChangeHotkey ? FChangeHotkey(text)
                      : (text.isEmpty() ? THotkeyOutcome::Cleared : THotkeyOutcome::Set);
    lblHotkeyState->setText(HotkeyOutcomeText(outcome));
    // After a refusal the file and Params keep the last accepted shortcut, and only the label
    // tells of the attempt.
    if (outcome == THotkeyOutcome::Set || outcome == THotkeyOutcome::Cleared) {
        FIni.WriteString(ConfigSection, ConfigKey::Hotkey, text);
        Params.Hotkey = text;
    }
}

void TFrmMoreSettings::chkOverdueNotifyClick()
{
    FIni.WriteString(ConfigSection, ConfigKey::OverdueNotify,
                     TIniFile::BoolText(chkOverdueNotify->isChecked()));
    Params.OverdueNotify = chkOverdueNotify->isChecked();
}

void TFrmMoreSettings::chkQuickAddClick()
{
    FIni.WriteString(ConfigSection, ConfigKey::QuickAdd,
                     TIniFile::BoolText(chkQuickAdd->isChecked()));
    Params.QuickAdd = chkQuickAdd->isChecked();
}

void TFrmMoreSettings::cmbxMonitorChange()
{
    const QString monitor = cmbxMonitor->currentData().toString();
    // Covers a box with no current entry, whose data converts to an empty text.
    if (monitor.isEmpty())
        return;
    FIni.WriteString(ConfigSection, ConfigKey::Monitor, monitor);
    // Set before PlaceWindows, so that the new choice is already in force when the windows are
    // placed.
    Params.Monitor = monitor;
    if (FPanel != nullptr)
        FPanel->PlaceWindows();
}
