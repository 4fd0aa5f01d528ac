/*
 * Builds a fixed-size settings dialog from hand-placed controls, fills it from config.ini and
 * Params, and joins the controls to their handlers. The order in the constructor matters:
 * CreateControls makes the controls and connects check boxes, colour boxes and buttons,
 * SetTabOrder needs them all, FormCreate opens the ini file and loads the values, and
 * ConnectChangeActions joins the combo boxes last, so that filling them triggers nothing. An event
 * filter on the dialog and its children then catches F1 and opens the help for the focused
 * control.
 */
#include "ui/params/FrmParams.h"

#include "config/ConfigKeys.h"
#include "config/Settings.h"
#include "services/Paths.h"
#include "texts/Translations.h"
#include "texts/UserTexts.h"
#include "ui/common/HiddenHeader.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ShowHelp.h"
#include "ui/params/ColorBox.h"
#include "ui/params/ParamsRules.h"
#include "ui/params/SettingsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <algorithm>
#include <initializer_list>

// Points to the dialog built last and does not own it; null before the first one is built and
// after that one is destroyed.
TFrmParams* FrmParams = nullptr;

namespace {

// Counted from the corner of the monitor's available area, not of the whole desktop: on a monitor
// that starts at 1920, 0 the dialog goes to 2363, 250.
constexpr QPoint FormPlace{443, 250};
// The group rectangles in CreateControls are worked out for this size: the right column ends at
// 316 + 296 = 612 and both columns end at 448, so a change here needs new rectangles there.
constexpr QSize FormSize{620, 458};
// Minutes offered for the repeated sound. The count of four is also part of IndexOfInterval's
// parameter type, so a fifth value does not compile until that is changed as well.
constexpr int SoundIntervals[] = {15, 30, 60, 120};
// Must be one of SoundIntervals, or the box starts without a selection.
constexpr int DefaultSoundInterval = 30;
// Gap kept between a grown caption and the control to its right.
constexpr int CaptionGap = 4;

// A control at its place inside a group: positions count from the group's
// inner area, below its title.
template <typename TWidget>
TWidget* Place(TWidget* widget, QGroupBox* group, const char* name, const QRect& geometry)
{
    const QMargins margins = group->contentsMargins();
    widget->setObjectName(QString::fromLatin1(name));
    // Only the position shifts, not the size: with margins of 4 on the left and 20 on top, {12,
    // 10} lands at 16, 30.
    widget->setGeometry(geometry.translated(margins.left(), margins.top()));
    return widget;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QRect& geometry,
                     const QString& caption)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(geometry);
    // Applies the style now, because Place reads the group's margins right after this and they
    // depend on style and font.
    group->ensurePolished();
    return group;
}

QLabel* MakeLabel(QGroupBox* group, const char* name, QPoint place, const QString& caption)
{
    // The size of 0 x 15 holds only until the next line, which gives the label the size of its
    // text and keeps its corner.
    auto* label = Place(new QLabel(caption, group), group, name, QRect(place, QSize(0, 15)));
    label->resize(label->sizeHint());
    return label;
}

// Captions that do not fit their given width (a longer translation, a larger
// font) widen their control, never beyond the start of the next control.
void FitText(QWidget* widget, int limit)
{
    // The given width is a minimum and the limit has the last word. At x 12 with width 60 and a
    // caption needing 90, the control becomes 90 wide under a limit of 286, but 68 under a limit
    // of 80.
    const int wanted = std::max(widget->sizeHint().width(), widget->width());
    widget->resize(std::min(wanted, limit - widget->x()), widget->height());
}

// A label takes the width of its text up to the control beside it; a longer
// text wraps onto a second line, centred on the same row.
void FitLabel(QLabel* label, int limit)
{
    const int room = limit - label->x();
    if (label->sizeHint().width() <= room) {
        label->resize(label->sizeHint());
        return;
    }
    // Comes before heightForWidth, which counts wrapped lines only when word wrap is on.
    label->setWordWrap(true);
    const int height = label->heightForWidth(room);
    // Taken from the old height, so that the text grows evenly up and down: a label at y 30, 15
    // high, has its middle at 37, and when it wraps to 30 high it moves to y 22.
    const int middle = label->y() + label->height() / 2;
    label->setGeometry(label->x(), middle - height / 2, room, height);
}

int IndexOfInterval(const int (&values)[4], int value)
{
    const auto* found = std::find(std::begin(values), std::end(values), value);
    // 60 gives 2; a value outside the list, such as 45, gives -1, which a combo box takes as "no
    // selection".
    return found == std::end(values) ? -1 : int(found - std::begin(values));
}

} // namespace

TFrmParams::TFrmParams(TSettingsPanel* panel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FPanel(panel)
{
    CreateControls();
    SetTabOrder();
    FormCreate();
    ConnectChangeActions();
    // Enter acts on the focused control only: no button of the dialog is
    // pressed by Enter elsewhere (the "Listen" button would play the sound).
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    // A key press goes to the focused control before it reaches the dialog, so a filter on the
    // dialog alone could miss it. The loop covers the widgets that exist now, nested ones
    // included; a widget created later needs its own call.
    installEventFilter(this);
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    FrmParams = this;
}

TFrmParams::~TFrmParams()
{
    // A dialog built later may have taken the pointer over, and then it must stay.
    if (FrmParams == this)
        FrmParams = nullptr;
}

void TFrmParams::CreateControls()
{
    setObjectName(QStringLiteral("FrmParams"));
    setWindowTitle(Translations::Caption("tfrmparams.caption", "Settings"));
    setFixedSize(FormSize);
    SetHelpKeyword(this, "parameters");

    // The groups come first: the controls need them as parents, and Place needs their margins.
    gbDisplay = MakeGroup(this, "gbDisplay", {8, 8, 300, 248},
                          Translations::Caption("tfrmparams.gbdisplay.caption", "Display"));
    gbInfo = MakeGroup(this, "gbInfo", {316, 8, 296, 256},
                       Translations::Caption("tfrmparams.gbinfo.caption", "Information"));
    gbBackground =
        MakeGroup(this, "gbBackground", {316, 272, 296, 176},
                  Translations::Caption("tfrmparams.gbbackground.caption", "Background"));
    SetHelpKeyword(gbBackground, "background");
    GroupBox2 = MakeGroup(this, "GroupBox2", {8, 264, 300, 88},
                          Translations::Caption("tfrmparams.groupbox2.caption", "Blink reminder"));
    SetHelpKeyword(GroupBox2, "blinkreminder");
    GroupBox3 = MakeGroup(this, "GroupBox3", {8, 360, 300, 88},
                          Translations::Caption("tfrmparams.groupbox3.caption", "Overdue tasks"));
    SetHelpKeyword(GroupBox3, "overdue");

    // Display.
    Label1 = MakeLabel(gbDisplay, "Label1", {12, 10},
                       Translations::Caption("tfrmparams.label1.caption", "Position"));
    cmbxConfPos = Place(new QComboBox(gbDisplay), gbDisplay, "cmbxConfPos", {140, 6, 148, 23});
    SetHelpKeyword(cmbxConfPos, "position");
    Label3 = MakeLabel(gbDisplay, "Label3", {12, 42},
                       Translations::Caption("tfrmparams.label3.caption", "Language"));
    cmbxConfLng = Place(new QComboBox(gbDisplay), gbDisplay, "cmbxConfLng", {140, 38, 148, 23});
    SetHelpKeyword(cmbxConfLng, "language");
    Label2 = MakeLabel(gbDisplay, "Label2", {12, 74},
                       Translations::Caption("tfrmparams.label2.caption", "Windows color"));
    cmbxClrConfWin =
        Place(new TColorBox(gbDisplay), gbDisplay, "cmbxClrConfWin", {140, 70, 148, 22});
    SetHelpKeyword(cmbxClrConfWin, "wincolor");
    Label4 = MakeLabel(gbDisplay, "Label4", {12, 106},
                       Translations::Caption("tfrmparams.label4.caption", "Display"));
    cmbxClrTxt = Place(new QComboBox(gbDisplay), gbDisplay, "cmbxClrTxt", {140, 102, 148, 23});
    SetHelpKeyword(cmbxClrTxt, "display");
    Label6 = MakeLabel(gbDisplay, "Label6", {12, 138},
                       Translations::Caption("tfrmparams.label6.caption", "Sort by"));
    cmbxSort = Place(new QComboBox(gbDisplay), gbDisplay, "cmbxSort", {140, 134, 148, 23});
    SetHelpKeyword(cmbxSort, "sortby");
    chkDemarrage = Place(new QCheckBox(Translations::Caption("tfrmparams.chkdemarrage.caption",
                                                             "Start with the session"),
                                       gbDisplay),
                         gbDisplay, "chkDemarrage", {12, 170, 144, 19});
    SetHelpKeyword(chkDemarrage, "startup");
    chkMiseAJour = Place(
        new QCheckBox(Translations::Caption("tfrmparams.chkmiseajour.caption", "Check for updates"),
                      gbDisplay),
        gbDisplay, "chkMiseAJour", {12, 196, 160, 19});
    SetHelpKeyword(chkMiseAJour, "updates");
    btnMoreSettings = Place(
        new QPushButton(Translations::Caption("tfrmparams.btnmoresettings.caption", "More..."),
                        gbDisplay),
        gbDisplay, "btnMoreSettings", {196, 167, 92, 25});
    SetHelpKeyword(btnMoreSettings, "moresettings");

    // Information.
    TreeView1 = Place(new QTreeWidget(gbInfo), gbInfo, "TreeView1", {8, 2, 278, 192});
    // Replaced before the calls below, since they act on whichever header is installed at that
    // moment.
    TreeView1->setHeader(new THiddenHeader(Qt::Horizontal, TreeView1));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    // The column becomes as wide as its longest line instead of the view, so long lines can be
    // scrolled to rather than cut off.
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);
    SetHelpKeyword(TreeView1, "info");

    // Background.
    Label7 = MakeLabel(gbBackground, "Label7", {12, 10},
                       Translations::Caption("tfrmparams.label7.caption", "Type"));
    cmbxBgMode = Place(new QComboBox(gbBackground), gbBackground, "cmbxBgMode", {110, 6, 176, 23});
    SetHelpKeyword(cmbxBgMode, "bgmode");
    Label8 = MakeLabel(gbBackground, "Label8", {12, 44},
                       Translations::Caption("tfrmparams.label8.caption", "Pattern"));
    cmbxPattern =
        Place(new QComboBox(gbBackground), gbBackground, "cmbxPattern", {110, 40, 176, 23});
    SetHelpKeyword(cmbxPattern, "bgpattern");
    btnBgImage =
        Place(new QPushButton(Translations::Caption("tfrmparams.btnbgimage.caption", "Picture..."),
                              gbBackground),
              gbBackground, "btnBgImage", {12, 73, 90, 25});
    SetHelpKeyword(btnBgImage, "bgimage");
    lblBgImage = Place(new QLabel(gbBackground), gbBackground, "lblBgImage", {110, 78, 176, 15});
    // By default a label guesses the format, and a file name that looks like markup would be
    // rendered instead of shown as it is.
    lblBgImage->setTextFormat(Qt::PlainText);
    Label9 = MakeLabel(gbBackground, "Label9", {12, 112},
                       Translations::Caption("tfrmparams.label9.caption", "Layout"));
    cmbxImageMode =
        Place(new QComboBox(gbBackground), gbBackground, "cmbxImageMode", {110, 108, 176, 23});
    SetHelpKeyword(cmbxImageMode, "bglayout");

    // Blink reminder.
    Label5 = MakeLabel(GroupBox2, "Label5", {12, 10},
                       Translations::Caption("tfrmparams.label5.caption", "blink colors"));
    cmbxClrConfBlink =
        Place(new TColorBox(GroupBox2), GroupBox2, "cmbxClrConfBlink", {140, 6, 148, 22});
    SetHelpKeyword(cmbxClrConfBlink, "blinkcolor");
    CheckBox1 = Place(
        new QCheckBox(Translations::Caption("tfrmparams.checkbox1.caption", "Enabled"), GroupBox2),
        GroupBox2, "CheckBox1", {12, 38, 60, 19});
    // Set while toggled is not yet connected, so CheckBox1Click does not run. FormCreate loads the
    // stored state later.
    CheckBox1->setChecked(true);
    SetHelpKeyword(CheckBox1, "blinkenabled");

    // Overdue tasks.
    chkOverdueBlink = Place(
        new QCheckBox(Translations::Caption("tfrmparams.chkoverdueblink.caption", "Blink in red"),
                      GroupBox3),
        GroupBox3, "chkOverdueBlink", {12, 6, 150, 19});
    SetHelpKeyword(chkOverdueBlink, "overdueblink");
    chkOverdueSound = Place(
        new QCheckBox(Translations::Caption("tfrmparams.chkoverduesound.caption", "Sound every"),
                      GroupBox3),
        GroupBox3, "chkOverdueSound", {12, 38, 96, 19});
    SetHelpKeyword(chkOverdueSound, "overduesound");
    cmbxSoundInterval =
        Place(new QComboBox(GroupBox3), GroupBox3, "cmbxSoundInterval", {140, 36, 70, 23});
    SetHelpKeyword(cmbxSoundInterval, "overduesound");
    btnSoundTest =
        Place(new QPushButton(Translations::Caption("tfrmparams.btnsoundtest.caption", "Listen"),
                              GroupBox3),
              GroupBox3, "btnSoundTest", {216, 35, 72, 25});
    SetHelpKeyword(btnSoundTest, "overduesound");

    // Captions take the room they need, up to the control beside them.
    for (QLabel* label : {Label1, Label3, Label2, Label4, Label6, Label5})
        FitLabel(label, cmbxConfPos->x() - CaptionGap);
    for (QLabel* label : {Label7, Label8, Label9})
        FitLabel(label, cmbxBgMode->x() - CaptionGap);
    // Nothing stands to the right of these three, so they may grow to the edge of the group. The
    // groups they sit in are all 300 wide, which is why gbDisplay can give the limit for each.
    for (QCheckBox* box : {chkMiseAJour, CheckBox1, chkOverdueBlink})
        FitText(box, gbDisplay->contentsRect().right());
    // The button on the same row starts at 196, which leaves the caption at most 196 - 4 - 12 =
    // 180 pixels.
    FitText(chkDemarrage, btnMoreSettings->x() - CaptionGap);
    FitText(chkOverdueSound, cmbxSoundInterval->x() - CaptionGap);
    FitText(btnBgImage, lblBgImage->x() - CaptionGap);

    // The check boxes act on every change of state, also the ones the
    // creation sequence makes; the put-back of the start-up switch blocks them.
    connect(chkDemarrage, &QCheckBox::toggled, this, &TFrmParams::chkDemarrageClick);
    connect(chkMiseAJour, &QCheckBox::toggled, this, &TFrmParams::chkMiseAJourClick);
    connect(CheckBox1, &QCheckBox::toggled, this, &TFrmParams::CheckBox1Click);
    connect(chkOverdueBlink, &QCheckBox::toggled, this, &TFrmParams::chkOverdueBlinkClick);
    connect(chkOverdueSound, &QCheckBox::toggled, this, &TFrmParams::chkOverdueSoundClick);
    // The colour boxes start with black, so loading any other colour in FormCreate emits Change
    // and runs these handlers too.
    connect(cmbxClrConfWin, &TColorBox::Change, this, &TFrmParams::cmbxClrConfWinChange);
    connect(cmbxClrConfBlink, &TColorBox::Change, this, &TFrmParams::cmbxClrConfBlinkChange);
    connect(btnBgImage, &QPushButton::clicked, this, &TFrmParams::btnBgImageClick);
    connect(btnSoundTest, &QPushButton::clicked, this, &TFrmParams::btnSoundTestClick);
    connect(btnMoreSettings, &QPushButton::clicked, this, &TFrmParams::btnMoreSettingsClick);
}

void TFrmParams::SetTabOrder()
{
    // The left column top to bottom, then the right column.
    const std::initializer_list<QWidget*> order{
        cmbxConfPos,     cmbxConfLng,     cmbxClrConfWin,    cmbxClrTxt,       cmbxSort,
        chkDemarrage,    btnMoreSettings, chkMiseAJour,      cmbxClrConfBlink, CheckBox1,
        chkOverdueBlink, chkOverdueSound, cmbxSoundInterval, btnSoundTest,     TreeView1,
        cmbxBgMode,      cmbxPattern,     btnBgImage,        cmbxImageMode};
    // Each call places one control right after another, so the chain has to be built from front to
    // back; the first control has no predecessor to join.
    QWidget* previous = nullptr;
    for (QWidget* control : order) {
        if (previous != nullptr)
            setTabOrder(previous, control);
        previous = control;
    }
}

// The combo boxes act only on the user's choices, not on the selections of
// the creation sequence.
void TFrmParams::ConnectChangeActions()
{
    // The signal also fires when the first entry goes into an empty box and when code moves the
    // selection. The lambda drops the index it carries, as the handlers take no argument.
    const auto onChange = [this](QComboBox* box, void (TFrmParams::*action)()) {
        connect(box, &QComboBox::currentIndexChanged, this, action);
    };
    onChange(cmbxConfPos, &TFrmParams::cmbxConfPosChange);
    onChange(cmbxConfLng, &TFrmParams::cmbxConfLngChange);
    onChange(cmbxClrTxt, &TFrmParams::cmbxClrTxtChange);
    onChange(cmbxSort, &TFrmParams::cmbxSortChange);
    onChange(cmbxBgMode, &TFrmParams::cmbxBgModeChange);
    onChange(cmbxPattern, &TFrmParams::cmbxPatternChange);
    onChange(cmbxImageMode, &TFrmParams::cmbxImageModeChange);
    onChange(cmbxSoundInterval, &TFrmParams::cmbxSoundIntervalChange);
}

void TFrmParams::FormCreate()
{
    using namespace ConfigKey;
    // Opened before anything else: iniLit and iniEcrit use it without a test, and so do the lines
    // below.
    FIni = std::make_unique<TIniFile>(UserDataPath(QStringLiteral("config.ini")));
    RemplisCmbxConfPos();
    RempliscmbxConfLng();
    RemplisCmbxClrTxt();

    const QString position = iniLit(Position, QStringLiteral("weTop"));
    // The first entry added became current by itself. Clearing it leaves the box blank when the
    // stored position matches no edge.
    cmbxConfPos->setCurrentIndex(-1);
    for (int i = 0; i < cmbxConfPos->count(); ++i) {
        const auto edge = static_cast<TWindowEdge>(cmbxConfPos->itemData(i).toInt());
        if (position.compare(WindowEdgeName(edge), Qt::CaseInsensitive) == 0)
            cmbxConfPos->setCurrentIndex(i);
    }

    const QString language = iniLit(Langue, QStringLiteral("en"));
    cmbxConfLng->setCurrentIndex(-1);
    // LangCodes and the entries of the box run in parallel, so an index found in one fits the
    // other. With no match, or no languages folder, nothing is selected.
    for (int i = 0; i < LangCodes.size(); ++i) {
        if (LangCodes.at(i).compare(language, Qt::CaseInsensitive) == 0) {
            cmbxConfLng->setCurrentIndex(i);
            break;
        }
    }

    // A colour text that cannot be read was reported and replaced at the
    // panel's load; the box then shows the colour in force.
    const auto readColor = [this](QLatin1StringView key, const char* def, TColor inForce) {
        try {
            return StringToColor(iniLit(key, QString::fromLatin1(def)));
        } catch (const EConvertError&) {
            return inForce;
        }
    };
    cmbxClrConfWin->SetSelected(readColor(BackgroundColor, "clBlack", Params.BackgroundColor));
    cmbxClrConfBlink->SetSelected(readColor(BlinkColor, "clRed", Params.BlinkColor));

    // A check box emits toggled only when its state changes. CheckBox1 was checked beforehand, so
    // a stored false runs its handler here; the two below start unchecked, so for them a stored
    // true does.
    CheckBox1->setChecked(FIni->ReadBool(ConfigSection, Blink, true));
    chkOverdueBlink->setChecked(FIni->ReadBool(ConfigSection, OverdueBlink, true));
    chkOverdueSound->setChecked(FIni->ReadBool(ConfigSection, OverdueSound, true));

    cmbxSoundInterval->clear();
    for (const int minutes : SoundIntervals)
        cmbxSoundInterval->addItem(IntervalCaption(minutes), minutes);
    // Selected first as the fallback: a stored 45 is not in the list and leaves this choice of 30
    // minutes in place.
    cmbxSoundInterval->setCurrentIndex(IndexOfInterval(SoundIntervals, DefaultSoundInterval));
    const int stored = FIni->ReadInteger(ConfigSection, SoundInterval, DefaultSoundInterval);
    if (const int index = IndexOfInterval(SoundIntervals, stored); index >= 0)
        cmbxSoundInterval->setCurrentIndex(index);
    // Needed even though a handler watches the check box: with a stored false the box never
    // toggles during loading, so the handler does not run.
    cmbxSoundInterval->setEnabled(chkOverdueSound->isChecked());

    cmbxBgMode->addItems(
        {urec::tradbgcolor.Text(), urec::tradbgimage.Text(), urec::tradbgpattern.Text()});
    // The numbers follow the order of the entries added above. Any text other than "image" and
    // "pattern" counts as a plain colour.
    cmbxBgMode->setCurrentIndex(Params.BgMode == u"image"     ? 1
                                : Params.BgMode == u"pattern" ? 2
                                                              : 0);
    cmbxPattern->addItems({urec::tradpatternpaper.Text(), urec::tradpatterngrid.Text()});
    cmbxPattern->setCurrentIndex(Params.BgPattern == u"grid" ? 1 : 0);
    cmbxImageMode->addItems(
        {urec::tradlayouttile.Text(), urec::tradlayoutfill.Text(), urec::tradlayoutcenter.Text()});
    // An unknown layout falls back to 1, the fill entry, and not to the first one.
    cmbxImageMode->setCurrentIndex(Params.BgImageMode == u"tile"     ? 0
                                   : Params.BgImageMode == u"center" ? 2
                                                                     : 1);
    UpdateBackgroundControls();

    cmbxSort->addItems({urec::tradsortdate.Text(), urec::tradsortpriority.Text(),
                        urec::tradsortdue.Text(), urec::tradsortmanual.Text()});
    const QString sortBy = iniLit(SortBy, QStringLiteral("date"));
    // Must match the order of the captions: date 0, priority 1, due 2, manual 3. An unknown text
    // sorts by date.
    cmbxSort->setCurrentIndex(sortBy == u"priority" ? 1
                              : sortBy == u"due"    ? 2
                              : sortBy == u"manual" ? 3
                                                    : 0);

    // The state comes from this call and not from config.ini. When it is true, the check box
    // toggles and chkDemarrageClick runs during loading.
    chkDemarrage->setChecked(DemarrageWindosActif());
    chkMiseAJour->setChecked(FIni->ReadBool(ConfigSection, CheckUpdates, true));
    splashinfo();
}

// Returns def when the key is absent. It can be called only once FormCreate has opened FIni.
QString TFrmParams::iniLit(const QString& key, const QString& def) const
{
    return FIni->ReadString(ConfigSection, key, def);
}

void TFrmParams::iniEcrit(const QString& key, const QString& value)
{
    FIni->WriteString(ConfigSection, key, value);
}

void TFrmParams::RemplisCmbxConfPos()
{
    const std::pair<TWindowEdge, const urec::TUserText*> edges[] = {
        {weTop, &urec::tradpostop},
        {weBottom, &urec::tradposbottom},
        {weLeft, &urec::tradposleft},
        {weRight, &urec::tradposright}};
    // The edge travels as an int in the entry's data; FormCreate casts it back to compare its name
    // with the stored position.
    for (const auto& [edge, caption] : edges)
        cmbxConfPos->addItem(caption->Text(), int(edge));
}

void TFrmParams::RempliscmbxConfLng()
{
    const QString folder = ProgramPath(QStringLiteral("languages")) + QLatin1Char('/');
    // Cleared together with LangCodes, so that the two lists stay in step if this runs again.
    cmbxConfLng->clear();
    LangCodes.clear();
    // The fill runs from the constructor, so the message appears before the dialog does. The
    // dialog still opens, with an empty language box.
    if (!QDir(folder).exists()) {
        MessageBox::Show(QGuiApplication::applicationName(),
                         urec::traddirectorydoesntexist.Text() + QStringLiteral("\r\n") + folder,
                         MessageBox::TIcon::None, {MessageBox::TButton::OK});
        return;
    }
    for (const QString& code : Translations::AvailableLanguages(folder)) {
        LangCodes.append(code);
        cmbxConfLng->addItem(LanguageDisplayName(code));
    }
}

void TFrmParams::RemplisCmbxClrTxt()
{
    // The box goes first: its entries carry bare pointers to the options that
    // FDisplayModes.clear() destroys.
    cmbxClrTxt->clear();
    FDisplayModes.clear();
    const QString stored = iniLit(ConfigKey::TextDisplay, QStringLiteral("System"));
    for (const char* key : arLstClesIni) {
        FDisplayModes.push_back(std::make_unique<TOptionCombo>(QString::fromLatin1(key)));
        // FDisplayModes owns the option and the entry only borrows it. The pointer stays good
        // while the vector grows, because the unique_ptr moves and the option does not. Whoever
        // reads it must cast the void pointer back to TOptionCombo.
        cmbxClrTxt->addItem(DisplayModeLabel(FDisplayModes.back()->Value),
                            QVariant::fromValue(static_cast<void*>(FDisplayModes.back().get())));
    }
    // A stored text that matches no option leaves the box blank instead of on its first entry.
    cmbxClrTxt->setCurrentIndex(-1);
    for (int i = 0; i < cmbxClrTxt->count(); ++i) {
        if (FDisplayModes.at(size_t(i))->Value == stored)
            cmbxClrTxt->setCurrentIndex(i);
    }
}

void TFrmParams::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done on each show, so a dialog the user has moved returns to its place when it is shown
    // again.
    PlaceOnScreen();
    activateWindow();
    cmbxConfPos->setFocus();
}

void TFrmParams::PlaceOnScreen()
{
    // The dialog opens on the panel's monitor, at its place from that
    // monitor's corner.
    const QScreen* screen =
        parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // With no screen to measure, the dialog stays where it is.
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // The frame, when the window manager has given one, counts too.
    const QRect frame = frameGeometry();
    // Before the window has a frame, its frame geometry equals the bare window. The larger of both
    // sizes is used, because move places the outer corner and the title bar has to fit as well.
    const QSize outer = frame.size().expandedTo(size());
    // For an area that starts at 0, 30 the wanted corner is 443, 280, before FitInside is applied.
    move(FitInside(QRect(area.topLeft() + FormPlace, outer), area).topLeft());
}

bool TFrmParams::eventFilter(QObject* watched, QEvent* event)
{
    // The type test comes first and makes the cast valid. Returning true keeps a handled F1 from
    // the control; other keys go on as usual.
    if (event->type() == QEvent::KeyPress && FormKeyDown(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TFrmParams::FormKeyDown(const QKeyEvent& event)
{
    constexpr auto Held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // F1 together with Shift, Ctrl or Alt is left to others. Modifiers outside this mask, such as
    // the keypad one, do not matter.
    if (event.key() != Qt::Key_F1 || (event.modifiers() & Held))
        return false;
    // The help follows the focused control and not the object the filter was called for. With no
    // keyword found it opens the page that CreateControls also sets for the dialog as a whole.
    const QString keyword = HelpKeywordOf(focusWidget());
    ShowHelp(keyword.isEmpty() ? QStringLiteral("parameters") : keyword);
    return true;
}
