// The change actions of the settings dialog: each writes its key to
// config.ini, sets the setting in memory and, where the change shows at
// once, has the panel apply it.

#include "config/ConfigKeys.h"
#include "config/Settings.h"
#include "platform/PrivateFiles.h"
#include "services/Paths.h"
#include "services/ReminderSound.h"
#include "texts/UserTexts.h"
#include "ui/common/MessageBox.h"
#include "ui/params/ColorBox.h"
#include "ui/params/FrmMoreSettings.h"
#include "ui/params/FrmParams.h"
#include "ui/params/ParamsRules.h"
#include "ui/params/SettingsPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStandardPaths>

namespace {

// "Picture" in the background type list.
constexpr int PictureItem = 1;
// Row 0, and a list with nothing selected (index -1), count as the plain colour. The row numbers
// must match the order of the list's entries.
constexpr int PatternItem = 2;

// The picture at source copied to destination, replacing a file of that
// name only once the copy is whole; false when it could not be copied.
bool CopyPicture(const QString& source, const QString& destination)
{
    QFile input(source);
    QSaveFile output(destination);
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly))
        return false;
    // The copy is the user's alone, as everything in the per-user folder.
    output.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Reading in pieces of 65,536 bytes keeps memory use flat: a picture of 150,000 bytes takes
    // three rounds, the last of 18,928 bytes. An empty file skips the loop and is committed as an
    // empty copy.
    constexpr qint64 ChunkSize = 1 << 16;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(ChunkSize);
        // Before the end of the input, an empty read means a read error; a short write means the
        // output failed. Cancelling leaves a file already at the destination as it was.
        if (chunk.isEmpty() || output.write(chunk) != chunk.size()) {
            output.cancelWriting();
            return false;
        }
    }
    return output.commit();
}

// Whether the two paths name one file (through links too, when both exist).
bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    // canonicalFilePath() is empty for a missing file, so two different missing files would
    // compare equal without this check.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

} // namespace

void TFrmParams::cmbxConfPosChange()
{
    const int edge = cmbxConfPos->currentData().toInt();
    // With nothing selected the data is invalid and toInt() gives 0. A number outside weTop to
    // weRight becomes weTop, so the cast is made only within that range.
    const TWindowEdge chosen = edge >= weTop && edge <= weRight ? TWindowEdge(edge) : weTop;
    iniEcrit(ConfigKey::Position, WindowEdgeName(chosen));
    ScreenEdge = chosen;
    if (FPanel != nullptr)
        FPanel->PlaceWindows();
}

void TFrmParams::cmbxConfLngChange()
{
    const int index = cmbxConfLng->currentIndex();
    // The row serves as index into LangCodes, so list and codes must stay in the same order. No
    // selection (-1) writes nothing.
    if (index < 0 || index >= LangCodes.size())
        return;
    iniEcrit(ConfigKey::Langue, LangCodes.at(index));
    Params.Langue = LangCodes.at(index);
    MessageBox::ShowInformation(urec::tradlanguagerestart.Text());
}

void TFrmParams::cmbxClrConfWinChange()
{
    const TColor color = cmbxClrConfWin->Selected();
    iniEcrit(ConfigKey::BackgroundColor, ColorToString(color));
    // The panel already shows a colour it has; rebuilding it again (at start,
    // when the box takes the stored colour) would only repeat a picture warning.
    const bool changed = Params.BackgroundColor != color;
    // The comparison has to come before this assignment; after it both colours would be equal and
    // the panel would never be told.
    Params.BackgroundColor = color;
    if (changed)
        BackgroundChanged();
    else
        UpdateBackgroundControls();
}

void TFrmParams::cmbxClrTxtChange()
{
    // The item data is a bare pointer, so the option must live as long as its entry in the list.
    // No selection gives null, and nothing is written.
    const auto* option = static_cast<const TOptionCombo*>(cmbxClrTxt->currentData().value<void*>());
    if (option != nullptr)
        iniEcrit(ConfigKey::TextDisplay, option->Value);
}

void TFrmParams::cmbxSortChange()
{
    static const char* const Orders[] = {"date", "priority", "due", "manual"};
    const int index = cmbxSort->currentIndex();
    // Row 2 gives "due"; -1 or a row past 3 falls back to "date", which also keeps the index
    // inside the array.
    const QString order = QString::fromLatin1(index >= 1 && index <= 3 ? Orders[index] : Orders[0]);
    iniEcrit(ConfigKey::SortBy, order);
    Params.SortBy = order;
    if (FPanel != nullptr)
        FPanel->ResortLists();
}

void TFrmParams::chkMiseAJourClick()
{
    iniEcrit(ConfigKey::CheckUpdates, TIniFile::BoolText(chkMiseAJour->isChecked()));
}

void TFrmParams::cmbxBgModeChange()
{
    const int index = cmbxBgMode->currentIndex();
    const QString mode = index == PictureItem   ? QStringLiteral("image")
                         : index == PatternItem ? QStringLiteral("pattern")
                                                : QStringLiteral("color");
    iniEcrit(ConfigKey::BgMode, mode);
    Params.BgMode = mode;
    // Picture mode without a picture asks for one at once. BgMode is already "image" here, so
    // btnBgImageClick() skips its own change of mode. If the choice is cancelled, the mode stays
    // "image" with no picture, and the controls are still updated below.
    if (mode == u"image" && Params.BgImage.isEmpty())
        btnBgImageClick();
    BackgroundChanged();
}

void TFrmParams::cmbxPatternChange()
{
    // Row 1 is the grid; any other index, no selection included, means paper.
    const QString pattern =
        cmbxPattern->currentIndex() == 1 ? QStringLiteral("grid") : QStringLiteral("paper");
    iniEcrit(ConfigKey::BgPattern, pattern);
    Params.BgPattern = pattern;
    BackgroundChanged();
}

// Has the user choose a picture, copies it into the per-user folder, stores its path and switches
// the background to picture mode. Cancelling returns before anything is written.
void TFrmParams::btnBgImageClick()
{
    QFileDialog dlgBgImage(this);
    dlgBgImage.setObjectName(QStringLiteral("dlgBgImage"));
    dlgBgImage.setFileMode(QFileDialog::ExistingFile);
    dlgBgImage.setViewMode(QFileDialog::Detail);
    dlgBgImage.setNameFilter(urec::tradimagefiles.Text() +
                             QStringLiteral(" (*.png *.jpg *.jpeg *.bmp *.gif *.PNG *.JPG *.JPEG "
                                            "*.BMP *.GIF)"));
    // A path with a drive part is used as it stands; any other is resolved through UserDataPath(),
    // since StoredPicturePath() may have cut the folder off.
    const QString current =
        HasDrivePart(Params.BgImage) ? Params.BgImage : UserDataPath(Params.BgImage);
    dlgBgImage.setDirectory(Params.BgImage.isEmpty()
                                ? QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
                                : QFileInfo(current).path());
    if (dlgBgImage.exec() != QDialog::Accepted || dlgBgImage.selectedFiles().isEmpty())
        return;
    const QString chosen = dlgBgImage.selectedFiles().constFirst();

    const QString folder = UserDataPath(QStringLiteral("backgrounds"));
    // The folder must be there before the copy, because QSaveFile creates no missing folders.
    Platform::MakeOwnerOnlyFolder(folder);
    QString destination = folder + QLatin1Char('/') + QFileInfo(chosen).fileName();
    // A picture picked from the backgrounds folder itself is not copied onto itself. If copying
    // fails, the setting points to the picture where the user keeps it.
    if (!SameFile(chosen, destination) && !CopyPicture(chosen, destination))
        destination = QFileInfo(chosen).absoluteFilePath();

    Params.BgImage = StoredPicturePath(destination, UserDataPath());
    iniEcrit(ConfigKey::BgImage, Params.BgImage);
    if (Params.BgMode != u"image") {
        Params.BgMode = QStringLiteral("image");
        iniEcrit(ConfigKey::BgMode, Params.BgMode);
        // Signals are held back so that moving the list to "Picture" does not count as a choice by
        // the user; the mode is already stored, and BackgroundChanged() below applies it.
        const QSignalBlocker quiet(cmbxBgMode);
        cmbxBgMode->setCurrentIndex(PictureItem);
    }
    BackgroundChanged();
}

void TFrmParams::cmbxImageModeChange()
{
    const int index = cmbxImageMode->currentIndex();
    // Row 0 tiles and row 2 centres; row 1 and no selection both give "fill".
    const QString layout = index == 0   ? QStringLiteral("tile")
                           : index == 2 ? QStringLiteral("center")
                                        : QStringLiteral("fill");
    iniEcrit(ConfigKey::BgImageMode, layout);
    Params.BgImageMode = layout;
    BackgroundChanged();
}

void TFrmParams::cmbxClrConfBlinkChange()
{
    iniEcrit(ConfigKey::BlinkColor, ColorToString(cmbxClrConfBlink->Selected()));
    // The panel is not called here: the new colour is only kept in Params and the INI file.
    Params.BlinkColor = cmbxClrConfBlink->Selected();
}

void TFrmParams::CheckBox1Click()
{
    iniEcrit(ConfigKey::Blink, TIniFile::BoolText(CheckBox1->isChecked()));
    Params.Blink = CheckBox1->isChecked();
}

void TFrmParams::chkOverdueBlinkClick()
{
    iniEcrit(ConfigKey::OverdueBlink, TIniFile::BoolText(chkOverdueBlink->isChecked()));
    Params.OverdueBlink = chkOverdueBlink->isChecked();
}

void TFrmParams::chkOverdueSoundClick()
{
    iniEcrit(ConfigKey::OverdueSound, TIniFile::BoolText(chkOverdueSound->isChecked()));
    Params.OverdueSound = chkOverdueSound->isChecked();
    // The interval has a meaning only while the sound is on, so its list follows the check box.
    cmbxSoundInterval->setEnabled(chkOverdueSound->isChecked());
}

void TFrmParams::cmbxSoundIntervalChange()
{
    // Without this check, an empty selection would turn into 0 through toInt() and be stored as an
    // interval of 0 minutes.
    if (cmbxSoundInterval->currentIndex() < 0)
        return;
    const int minutes = cmbxSoundInterval->currentData().toInt();
    iniEcrit(ConfigKey::SoundInterval, QString::number(minutes));
    Params.SoundInterval = minutes;
}

void TFrmParams::btnSoundTestClick()
{
    PlayReminderSound();
}

// Enables the controls of the chosen background type and shows the picture's file name.
void TFrmParams::UpdateBackgroundControls()
{
    // The type is read from the list, not from Params.BgMode, so code that changes the mode must
    // set the list before calling this.
    const bool pattern = cmbxBgMode->currentIndex() == PatternItem;
    const bool picture = cmbxBgMode->currentIndex() == PictureItem;
    for (QWidget* control : {static_cast<QWidget*>(cmbxPattern), static_cast<QWidget*>(Label8)})
        control->setEnabled(pattern);
    for (QWidget* control :
         {static_cast<QWidget*>(btnBgImage), static_cast<QWidget*>(cmbxImageMode),
          static_cast<QWidget*>(Label9), static_cast<QWidget*>(lblBgImage)})
        control->setEnabled(picture);
    // Outside Windows, QFileInfo splits only at "/", so "C:\Pics\sea.jpg" would show whole instead
    // of as "sea.jpg". The replacement works on a copy and leaves the stored path alone.
    const QString name = QFileInfo(QString(Params.BgImage).replace(u'\\', u'/')).fileName();
    lblBgImage->setText(Params.BgImage.isEmpty() ? urec::tradnopicture.Text() : name);
}

void TFrmParams::BackgroundChanged()
{
    // The dialog's own controls come first and are updated even when there is no panel.
    UpdateBackgroundControls();
    if (FPanel != nullptr)
        FPanel->ApplyBackground();
}

void TFrmParams::btnMoreSettingsClick()
{
    // The second dialog writes through this dialog's INI object, so both work on the same
    // settings. exec() returns only once it is closed, which lets it live on the stack.
    TFrmMoreSettings more(*FIni, FPanel, FChangeHotkey, this);
    more.exec();
}
