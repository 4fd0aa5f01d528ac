/*
 * Changes the settings dialog's controls by key press, click or index, and follows each change to
 * its ends. Each test calls OpenBoth before it touches a control, which writes config.ini and the
 * database, opens the panel and then builds the dialog on it. A change is then checked in the file
 * through Stored, in the running values Params or ScreenEdge, and, where it shows, in the panel's
 * geometry, lists or pixels. Colour pickers are answered by functions queued in Boxes before the
 * key that opens them, because that key press returns only once the picker is closed.
 */
#include "ParamsFixture.h"
#include "config/Settings.h"
#include "platform/SoundPlayer.h"
#include "ui/panel/Placement.h"
#include "ui/panel/ScreenColors.h"
#include "ui/params/ColorBox.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using ChangeActionsTest = ParamsTest;

TEST_F(ChangeActionsTest, ChoosingAnEdgeStoresItAndMovesPanelAndTabThere)
{
    OpenBoth({});
    QComboBox* position = Combo("cmbxConfPos");
    position->setFocus();
    // Top, Bottom, Left: two steps down with the keyboard.
    QTest::keyClick(position, Qt::Key_Down);
    QTest::keyClick(position, Qt::Key_Down);
    EXPECT_EQ(position->currentText(), QStringLiteral("Left"));
    // The file keeps the enumerator's name, not the caption shown in the list, so it does not
    // depend on the language.
    EXPECT_EQ(Stored("position"), QStringLiteral("weLeft"));
    EXPECT_EQ(ScreenEdge, weLeft);
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected rectangles are worked out from the panel's present size and the screen's usable
    // area, so the test holds on a screen of any size.
    const TPlacement place = PlaceFor(weLeft, workArea, Panel->size(), false, 16, 72);
    EXPECT_EQ(Panel->geometry(), place.Panel);
    EXPECT_EQ(Tab()->geometry(), place.Tab);
}

TEST_F(ChangeActionsTest, ChoosingASortOrderStoresItAndResortsTheLists)
{
    // The numbers are the list (1 for to do, 2 for done) and the priority. Sorting by priority
    // gives 1, 2, 0: "second, do" comes first, and 0, no priority, goes last rather than first.
    OpenBoth({}, {{QStringLiteral("first, plan"), 1, 2},
                  {QStringLiteral("second, do"), 1, 1},
                  {QStringLiteral("third, none"), 1, 0}});
    EXPECT_EQ(Texts(List1()), (QStringList{u"first, plan"_s, u"second, do"_s, u"third, none"_s}));
    Combo("cmbxSort")->setCurrentIndex(1);
    EXPECT_EQ(Stored("sortby"), QStringLiteral("priority"));
    EXPECT_EQ(Params.SortBy, QStringLiteral("priority"));
    EXPECT_EQ(Texts(List1()), (QStringList{u"second, do"_s, u"first, plan"_s, u"third, none"_s}));
}

TEST_F(ChangeActionsTest, ANewSortOrderKeepsEachListsSelectedTaskSelectedAndInView)
{
    // "Task 1" has no priority: it goes from the top of "To do" to its end.
    std::vector<TRow> rows{{u"Task 1"_s, 1, 0}};
    // Thirty-nine tasks of priority 1 all pass the one without priority, so "Task 1" moves from
    // row 0 to row 39 and the list has to follow it.
    for (int i = 2; i <= 40; ++i)
        rows.emplace_back(u"Task %1"_s.arg(i), 1, 1);
    rows.emplace_back(u"Done, none"_s, 2, 0);
    rows.emplace_back(u"Done, plan"_s, 2, 2);
    OpenBoth({}, rows);
    Panel->ShowPanel();
    // Both lists get a selected row, because each must keep its own task through the same re-sort.
    // "Done, none" starts at row 0 here and ends at row 1.
    Focus(List2(), 0);
    Focus(List1(), 0);
    Combo("cmbxSort")->setCurrentIndex(1);
    // An index of -1 means no selection, so the test stops here rather than asking for the item at
    // that index.
    ASSERT_GE(List1()->ItemIndex(), 0);
    EXPECT_EQ(List1()->Item(List1()->ItemIndex())->Text, u"Task 1"_s);
    const QRect row = List1()->visualRect(List1()->currentIndex());
    // The rectangle is in viewport coordinates and must lie wholly inside, so a row that is partly
    // cut off fails too.
    EXPECT_TRUE(List1()->viewport()->rect().contains(row));
    ASSERT_GE(List2()->ItemIndex(), 0);
    EXPECT_EQ(List2()->Item(List2()->ItemIndex())->Text, u"Done, none"_s);
    EXPECT_EQ(Texts(List2()), (QStringList{u"Done, plan"_s, u"Done, none"_s}));
}

TEST_F(ChangeActionsTest, AWindowColourTypedOnTheKeyboardRepaintsThePanel)
{
    OpenBoth({});
    auto* box = Control<TColorBox>("cmbxClrConfWin");
    box->setFocus();
    // The letters go in one by one and the box searches its entries by what has been typed so far.
    // Only the entry reached after the last letter is checked.
    QTest::keyClicks(box, QStringLiteral("Sky"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Sky Blue"));
    EXPECT_EQ(Stored("backgroundcolor"), QStringLiteral("clSkyBlue"));
    EXPECT_EQ(Params.BackgroundColor, clSkyBlue);
    // The panel's background is painted in the new colour (inside the border).
    const QImage picture = Panel->grab().toImage();
    EXPECT_EQ(QColor(picture.pixel(Panel->width() / 2, 36)), ScreenColor(clSkyBlue));
}

TEST_F(ChangeActionsTest, TheCustomEntryStoresThePickedColourAndACancelKeepsTheOld)
{
    OpenBoth({});
    auto* box = Control<TColorBox>("cmbxClrConfBlink");
    box->setFocus();
    Boxes.Queue([](QWidget& window) {
        // The cast to a reference throws if any other kind of window comes up, so a wrong box
        // cannot pass for the picker.
        auto& picker = dynamic_cast<QColorDialog&>(window);
        picker.setCurrentColor(QColor(0x12, 0x34, 0x56));
        picker.accept();
    });
    // End jumps to the last entry, "Custom...", and reaching it opens the picker.
    QTest::keyClick(box, Qt::Key_End);
    // TColor holds blue, green, red from high byte to low. Red 12, green 34, blue 56 is therefore
    // stored as $00563412.
    EXPECT_EQ(Stored("blinkcolor"), QStringLiteral("$00563412"));
    EXPECT_EQ(Params.BlinkColor, TColor(0x00563412));
    EXPECT_EQ(box->currentText(), QStringLiteral("Custom..."));

    // A picked colour that has a name is stored by its name.
    Boxes.Queue([](QWidget& window) {
        auto& picker = dynamic_cast<QColorDialog&>(window);
        picker.setCurrentColor(QColor(0xFF, 0xFB, 0xF0));
        picker.accept();
    });
    // The box already stands on "Custom...", so End would change nothing. Going up one entry and
    // down again enters it anew and opens the picker a second time.
    QTest::keyClick(box, Qt::Key_Up);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(Stored("blinkcolor"), QStringLiteral("clCream"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Cream"));

    // Cancelled: the colour in force stays, in the file and in the box.
    Boxes.Queue([](QWidget& window) { dynamic_cast<QColorDialog&>(window).reject(); });
    QTest::keyClick(box, Qt::Key_End);
    EXPECT_EQ(Stored("blinkcolor"), QStringLiteral("clCream"));
    EXPECT_EQ(box->currentText(), QStringLiteral("Cream"));
    // Three pickers were opened, one for each entry into "Custom...". The step up between them
    // opened none.
    EXPECT_EQ(Boxes.Take().size(), 3u);
}

TEST_F(ChangeActionsTest, TheDisplayModeIsStoredForTheNextStartOnly)
{
    OpenBoth({});
    const QColor listColour = List1()->palette().color(QPalette::Base);
    // Index 2 is "White and Black". The file takes the new mode at once, while Params and the
    // list's palette keep the one the program started with.
    Combo("cmbxClrTxt")->setCurrentIndex(2);
    EXPECT_EQ(Stored("textdisplay"), QStringLiteral("WhiteBlack"));
    EXPECT_EQ(Params.TextDisplay, QStringLiteral("System"));
    EXPECT_EQ(List1()->palette().color(QPalette::Base), listColour);
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(ChangeActionsTest, CheckBoxesAndTheIntervalStoreTheirSwitch)
{
    OpenBoth({});
    const struct
    {
        const char* Box;
        const char* Key;
        // A pointer to member lets one loop read a different switch of Params for each check box.
        bool TParams::*Field;
    } boxes[] = {{"CheckBox1", "blink", &TParams::Blink},
                 {"chkOverdueBlink", "overdueblink", &TParams::OverdueBlink},
                 {"chkOverdueSound", "overduesound", &TParams::OverdueSound}};
    for (const auto& c : boxes) {
        auto* box = Control<QCheckBox>(c.Box);
        box->setFocus();
        // An empty config leaves all three switches on, so the first Space turns a box off and the
        // second turns it on again.
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_EQ(Stored(c.Key), QStringLiteral("false")) << c.Box;
        EXPECT_FALSE(Params.*c.Field) << c.Box;
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_EQ(Stored(c.Key), QStringLiteral("true")) << c.Box;
        EXPECT_TRUE(Params.*c.Field) << c.Box;
    }
    auto* updates = Control<QCheckBox>("chkMiseAJour");
    updates->click();
    EXPECT_EQ(Stored("checkupdates"), QStringLiteral("false"));
    updates->click();
    EXPECT_EQ(Stored("checkupdates"), QStringLiteral("true"));

    // The loop left the overdue sound on, so this click turns it off and disables the interval
    // list. The next click brings the list back.
    Control<QCheckBox>("chkOverdueSound")->click();
    EXPECT_FALSE(Combo("cmbxSoundInterval")->isEnabled());
    Control<QCheckBox>("chkOverdueSound")->click();
    EXPECT_TRUE(Combo("cmbxSoundInterval")->isEnabled());
    Combo("cmbxSoundInterval")->setCurrentIndex(2);
    // Index 2 is "1 h", and the value is stored in minutes.
    EXPECT_EQ(Stored("soundinterval"), QStringLiteral("60"));
    EXPECT_EQ(Params.SoundInterval, 60);
}

TEST_F(ChangeActionsTest, TheBackgroundTypeEnablesItsControlsAndRepaints)
{
    OpenBoth({});
    // Gives one digit for each control in the order of the names. "110000" means that only the
    // pattern list and Label8 are enabled.
    const auto enabled = [this] {
        QString states;
        for (const char* name :
             {"cmbxPattern", "Label8", "btnBgImage", "cmbxImageMode", "Label9", "lblBgImage"})
            states += Control<QWidget>(name)->isEnabled() ? u'1' : u'0';
        return states;
    };
    EXPECT_EQ(enabled(), QStringLiteral("000000"));
    // Taken before any pattern is drawn. It is the colour the grid must differ from, and the one
    // that must return at the end.
    const QRgb plain = Panel->grab().toImage().pixel(Panel->width() / 2, 36);

    Combo("cmbxBgMode")->setCurrentIndex(2);
    EXPECT_EQ(Stored("bgmode"), QStringLiteral("pattern"));
    EXPECT_EQ(Params.BgMode, QStringLiteral("pattern"));
    EXPECT_EQ(enabled(), QStringLiteral("110000"));
    Combo("cmbxPattern")->setCurrentIndex(1);
    EXPECT_EQ(Stored("bgpattern"), QStringLiteral("grid"));
    EXPECT_EQ(Params.BgPattern, QStringLiteral("grid"));
    // The grid's lines now cross the panel somewhere along a row.
    const QImage grid = Panel->grab().toImage();
    bool lined = false;
    // One differing pixel is enough, as a grid line need not fall on the middle column. Twenty
    // pixels at either side are left out so that the panel's edges do not count as lines.
    for (int x = 20; x < Panel->width() - 20; ++x)
        lined = lined || grid.pixel(x, 36) != plain;
    EXPECT_TRUE(lined);

    Combo("cmbxBgMode")->setCurrentIndex(0);
    EXPECT_EQ(Stored("bgmode"), QStringLiteral("color"));
    EXPECT_EQ(enabled(), QStringLiteral("000000"));
    EXPECT_EQ(Panel->grab().toImage().pixel(Panel->width() / 2, 36), plain);
}

TEST_F(ChangeActionsTest, ListenPlaysTheReminderSoundWhateverTheOverdueSettings)
{
    // The shipped sound beside the program.
    const QString sound = ProgramPath(QStringLiteral("sounds/echeance.wav"));
    QDir().mkpath(QFileInfo(sound).path());
    QFile file(sound);
    // An empty file will do, since the replaced player only notes the path and plays nothing.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList played;
    Platform::SetSoundPlayerForTests([&](const QString& path) { played << path; });
    // The overdue sound is switched off to show that the button does not depend on it.
    OpenBoth({QStringLiteral("overduesound=false")});
    Control<QPushButton>("btnSoundTest")->click();
    // The player holds a reference to the local list, so it must be taken out before the test
    // returns.
    Platform::SetSoundPlayerForTests(nullptr);
    QDir(QFileInfo(sound).path()).removeRecursively();
    EXPECT_EQ(played, QStringList{sound});
}

} // namespace
