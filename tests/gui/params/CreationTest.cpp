/*
 * Checks what the settings dialog shows right after it is made from a given config.ini, and that
 * making it leaves the stored values alone except for the update switch written on a first start.
 * Most tests use OpenBoth. Those that must tell the panel's message boxes from the dialog's call
 * WriteConfig, WriteDatabase, Open and OpenDialog one by one and empty Boxes or queue an answer in
 * between. Values that match no list entry get special attention: they may show a fallback or no
 * selection, but stay in the file until the user picks something.
 */
#include "ParamsFixture.h"
#include "config/Settings.h"
#include "ui/params/ColorBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using CreationTest = ParamsTest;

TEST_F(CreationTest, ControlsShowTheStoredSettings)
{
    // Many of these values differ from those of an empty config, such as Cream, Red and ticked
    // boxes, so a control that ignored the file would be noticed.
    OpenBoth({QStringLiteral("position=weRight"), QStringLiteral("Langue=de"),
              QStringLiteral("backgroundcolor=clSkyBlue"), QStringLiteral("blinkcolor=$00123456"),
              QStringLiteral("textdisplay=WhiteBlack"), QStringLiteral("sortby=due"),
              QStringLiteral("blink=false"), QStringLiteral("overdueblink=false"),
              QStringLiteral("overduesound=false"), QStringLiteral("soundinterval=120"),
              QStringLiteral("bgmode=pattern"), QStringLiteral("bgpattern=grid"),
              QStringLiteral("bgimagemode=center"), QStringLiteral("checkupdates=false")});
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(Dialog->size(), QSize(620, 458));
    // The order of the entries counts as well as their text, since a choice is made by index.
    EXPECT_EQ(Items(Combo("cmbxConfPos")),
              (QStringList{u"Top"_s, u"Bottom"_s, u"Left"_s, u"Right"_s}));
    EXPECT_EQ(Combo("cmbxConfPos")->currentText(), QStringLiteral("Right"));
    EXPECT_EQ(Combo("cmbxConfLng")->currentText(), QStringLiteral("Deutsch"));
    EXPECT_EQ(Control<TColorBox>("cmbxClrConfWin")->Selected(), clSkyBlue);
    EXPECT_EQ(Control<TColorBox>("cmbxClrConfWin")->currentText(), QStringLiteral("Sky Blue"));
    EXPECT_EQ(Control<TColorBox>("cmbxClrConfBlink")->Selected(), TColor(0x00123456));
    // No named colour has this value, so the box falls back to "Custom..." while Selected still
    // returns the exact colour.
    EXPECT_EQ(Control<TColorBox>("cmbxClrConfBlink")->currentText(), QStringLiteral("Custom..."));
    EXPECT_EQ(Items(Combo("cmbxClrTxt")),
              (QStringList{u"System"_s, u"Black And White"_s, u"White and Black"_s}));
    EXPECT_EQ(Combo("cmbxClrTxt")->currentIndex(), 2);
    EXPECT_EQ(Items(Combo("cmbxSort")),
              (QStringList{u"Entry date"_s, u"Priority"_s, u"Due date"_s, u"Manual"_s}));
    EXPECT_EQ(Combo("cmbxSort")->currentText(), QStringLiteral("Due date"));
    EXPECT_FALSE(Control<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("chkOverdueBlink")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("chkOverdueSound")->isChecked());
    EXPECT_EQ(Items(Combo("cmbxSoundInterval")),
              (QStringList{u"15 min"_s, u"30 min"_s, u"1 h"_s, u"2 h"_s}));
    EXPECT_EQ(Combo("cmbxSoundInterval")->currentText(), QStringLiteral("2 h"));
    // The list shows its stored 120 minutes as "2 h" even though it is disabled, which follows
    // from overduesound=false.
    EXPECT_FALSE(Combo("cmbxSoundInterval")->isEnabled());
    EXPECT_EQ(Items(Combo("cmbxBgMode")),
              (QStringList{u"Plain color"_s, u"Picture"_s, u"Pattern"_s}));
    EXPECT_EQ(Combo("cmbxBgMode")->currentText(), QStringLiteral("Pattern"));
    EXPECT_EQ(Items(Combo("cmbxPattern")), (QStringList{u"Paper / linen"_s, u"Grid"_s}));
    EXPECT_EQ(Combo("cmbxPattern")->currentText(), QStringLiteral("Grid"));
    EXPECT_EQ(Items(Combo("cmbxImageMode")), (QStringList{u"Tile"_s, u"Fill"_s, u"Center"_s}));
    EXPECT_EQ(Combo("cmbxImageMode")->currentText(), QStringLiteral("Center"));
    EXPECT_FALSE(Control<QCheckBox>("chkDemarrage")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("chkMiseAJour")->isChecked());
    EXPECT_EQ(Control<QLabel>("lblBgImage")->text(), QStringLiteral("(no picture)"));
    // Creating the dialog changed nothing.
    EXPECT_EQ(Stored("checkupdates"), QStringLiteral("false"));
    EXPECT_EQ(Stored("blinkcolor"), QStringLiteral("$00123456"));
    EXPECT_EQ(ScreenEdge, weRight);
}

TEST_F(CreationTest, AFirstStartWritesTheUpdateSwitchAndKeepsTheRest)
{
    OpenBoth({});
    // The config was written empty, so this line can only come from opening the panel and the
    // dialog.
    EXPECT_EQ(Stored("checkupdates"), QStringLiteral("true"));
    EXPECT_TRUE(Control<QCheckBox>("chkMiseAJour")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_TRUE(Combo("cmbxSoundInterval")->isEnabled());
    EXPECT_EQ(Control<TColorBox>("cmbxClrConfWin")->currentText(), QStringLiteral("Cream"));
    EXPECT_EQ(Control<TColorBox>("cmbxClrConfBlink")->currentText(), QStringLiteral("Red"));
    EXPECT_EQ(Combo("cmbxBgMode")->currentText(), QStringLiteral("Plain color"));
}

// The dialog takes the stored window colour at start; the panel already
// shows it, so an unreadable picture is not reported a second time.
TEST_F(CreationTest, TakingTheStoredColourDoesNotRebuildThePanel)
{
    // The steps of OpenBoth are taken singly here so that boxes can be counted after the panel
    // opens and again after the dialog does.
    WriteConfig({QStringLiteral("bgmode=image"), QStringLiteral("bgimage=broken.png"),
                 QStringLiteral("backgroundcolor=clSkyBlue")});
    QFile picture(App.UserFolder() + QStringLiteral("broken.png"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    // The file exists and can be read but holds no image, so it is the decoding that fails.
    picture.write("not a picture");
    picture.close();
    WriteDatabase({});
    // The answer must be waiting before Open, because the panel reports the picture while it
    // opens.
    Boxes.Queue("btnOK");
    Open();
    ASSERT_EQ(Boxes.Take().size(), 1U);
    OpenDialog();
    // No answer is queued for this step, as no box is expected.
    EXPECT_TRUE(Boxes.Take().empty());
    // A colour the user picks repaints the panel (and so reports the picture again).
    Boxes.Queue("btnOK");
    auto* box = Control<TColorBox>("cmbxClrConfWin");
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Cream"));
    EXPECT_EQ(Stored("backgroundcolor"), QStringLiteral("clCream"));
    // Typing five letters gives one report, so the panel was rebuilt once and not for each letter.
    EXPECT_EQ(Boxes.Take().size(), 1U);
}

TEST_F(CreationTest, ASoundIntervalOffTheListShowsThirtyMinutesAndKeepsItsValue)
{
    OpenBoth({QStringLiteral("soundinterval=45")});
    // The list offers 15, 30, 60 and 120 minutes. 45 is none of them, so "30 min" is shown, but
    // neither Params nor the file takes over the 30.
    EXPECT_EQ(Combo("cmbxSoundInterval")->currentText(), QStringLiteral("30 min"));
    EXPECT_EQ(Params.SoundInterval, 45);
    EXPECT_EQ(Stored("soundinterval"), QStringLiteral("45"));
    // Until the user picks an item.
    Combo("cmbxSoundInterval")->setCurrentIndex(0);
    EXPECT_EQ(Params.SoundInterval, 15);
    EXPECT_EQ(Stored("soundinterval"), QStringLiteral("15"));
}

TEST_F(CreationTest, ADisplayModeInOtherLetterCaseSelectsNothing)
{
    OpenBoth({QStringLiteral("textdisplay=blackwhite")});
    // The mode is compared exactly, so "blackwhite" does not match "BlackWhite" and the list is
    // left without a selection. The stored text is not corrected.
    EXPECT_EQ(Combo("cmbxClrTxt")->currentIndex(), -1);
    EXPECT_EQ(Stored("textdisplay"), QStringLiteral("blackwhite"));
}

TEST_F(CreationTest, ALanguageCodeMatchesWithoutRegardToCase)
{
    // Unlike the display mode, the code "FR" finds the catalogue "fr". The file keeps the capitals
    // as they were written.
    OpenBoth({QStringLiteral("Langue=FR")});
    EXPECT_EQ(Combo("cmbxConfLng")->currentText(), QStringLiteral("Français"));
    EXPECT_EQ(Stored("Langue"), QStringLiteral("FR"));
}

TEST_F(CreationTest, AnyTranslationFileIsALanguageToChoose)
{
    // Replaces the catalogues that SetUp made, so "de" is no longer on offer.
    Languages({QStringLiteral("fr"), QStringLiteral("pt")});
    // A folder that looks like a catalogue is no language.
    QDir().mkpath(LanguagesFolder() + QStringLiteral("/Notavo.xx.po"));
    OpenBoth({QStringLiteral("Langue=en")});
    QStringList items = Items(Combo("cmbxConfLng"));
    // The entries are sorted before comparing because their order in the list is not what is
    // tested.
    items.sort();
    // French appears under its own name, while "pt" is listed by its bare code.
    EXPECT_EQ(items, (QStringList{u"Français"_s, u"pt"_s}));
    // The stored "en" has no catalogue among these two, so nothing is selected.
    EXPECT_EQ(Combo("cmbxConfLng")->currentIndex(), -1);

    Boxes.Queue("btnOK");
    // The index is looked up by text, as the position of "pt" in the list is not fixed here.
    Combo("cmbxConfLng")->setCurrentIndex(Combo("cmbxConfLng")->findText(QStringLiteral("pt")));
    EXPECT_EQ(Boxes.Take(),
              (std::vector<TModalAnswers::TSeen>{
                  {QApplication::applicationName(),
                   u"The new language will be applied the next time Notavo starts."_s}}));
    EXPECT_EQ(Stored("Langue"), QStringLiteral("pt"));
    // Params takes the new language at once, although the message says that it is applied at the
    // next start.
    EXPECT_EQ(Params.Langue, QStringLiteral("pt"));
}

TEST_F(CreationTest, AMissingLanguagesFolderIsSaidAndLeavesTheListEmpty)
{
    // An empty list removes the folder that SetUp created.
    Languages({});
    WriteConfig({});
    WriteDatabase({});
    Open();
    // Queued after Open and before OpenDialog, as it is the dialog that looks for the folder and
    // reports it.
    Boxes.Queue("btnOK");
    OpenDialog();
    EXPECT_EQ(Boxes.Take(),
              (std::vector<TModalAnswers::TSeen>{
                  {QApplication::applicationName(),
                   u"The directory appears to be missing\r\n"_s + LanguagesFolder() + u"/"_s}}));
    EXPECT_EQ(Combo("cmbxConfLng")->count(), 0);
    // Everything else works.
    Combo("cmbxSort")->setCurrentIndex(1);
    EXPECT_EQ(Stored("sortby"), QStringLiteral("priority"));
}

} // namespace
