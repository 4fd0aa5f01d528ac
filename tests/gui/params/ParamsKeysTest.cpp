/*
 * Tests the keyboard in the shown settings dialog: F1 help, the Tab order, Enter and Space, and
 * Alt+P from the panel and its tab. SetUp opens everything on an empty config and waits until the
 * dialog is active, since focus and key handling depend on it. Help pages are recognised by the
 * name in the message box that F1 brings up, so boxes from earlier steps must be taken out of
 * Boxes before F1 is pressed. Dialogs opened along the way are closed by answers queued
 * beforehand.
 */
#include "ParamsFixture.h"
#include "platform/SoundPlayer.h"
#include "platform/OpenDocument.h"
#include "ui/params/ParamsRules.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

// Keys in the shown dialog. No help folder lies beside the test program, so
// a topic shows up in the not-found box with the page's name.
class ParamsKeysTest : public ParamsTest
{
protected:
    void SetUp() override
    {
        ParamsTest::SetUp();
        OpenBoth({});
        Dialog->show();
        Dialog->activateWindow();
        // Stops the test if the window does not become active, because the focus checks would then
        // say nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
    }
    void TearDown() override
    {
        // Hidden first, as the base class destroys the dialog next.
        Dialog->hide();
        ParamsTest::TearDown();
    }

    // The help page F1 asks for with the focus in the named control.
    QString HelpPageFrom(QWidget* control)
    {
        // A null control sends F1 to the dialog itself and leaves the focus as it is.
        if (control != nullptr)
            control->setFocus();
        QTest::keyClick(control != nullptr ? control : Dialog.get(), Qt::Key_F1);
        const std::vector<TModalAnswers::TSeen> seen = Boxes.Take();
        // The page is what follows the last slash of the message, so a path ending in
        // "/parametres-tri.html" gives "parametres-tri.html". No box, or more than one, gives "<no
        // box>".
        return seen.size() == 1 ? seen.front().Text.section(u'/', -1) : u"<no box>"_s;
    }
};

TEST_F(ParamsKeysTest, F1OpensTheTopicOfTheFocusedControl)
{
    // Several controls may share a page: the overdue sound box, its interval and the listen button
    // all lead to the same one.
    const std::pair<const char*, const char*> cases[] = {
        {"cmbxConfPos", "parametres-position.html"},
        {"cmbxConfLng", "parametres-langue.html"},
        {"cmbxClrConfWin", "parametres-couleur-fenetre.html"},
        {"cmbxClrTxt", "parametres-affichage.html"},
        {"cmbxSort", "parametres-tri.html"},
        {"chkDemarrage", "parametres-demarrage.html"},
        {"chkMiseAJour", "parametres-mises-a-jour.html"},
        {"TreeView1", "parametres-informations.html"},
        {"cmbxBgMode", "parametres-fond-type.html"},
        {"cmbxClrConfBlink", "parametres-rappel-couleur.html"},
        {"CheckBox1", "parametres-rappel-actif.html"},
        {"chkOverdueBlink", "parametres-retard-clignotement.html"},
        {"chkOverdueSound", "parametres-retard-son.html"},
        {"cmbxSoundInterval", "parametres-retard-son.html"},
        {"btnSoundTest", "parametres-retard-son.html"},
    };
    for (const auto& [name, page] : cases)
        EXPECT_EQ(HelpPageFrom(Control<QWidget>(name)), QString::fromLatin1(page)) << name;

    // The picture controls, once they can take the focus.
    Combo("cmbxBgMode")->setCurrentIndex(2);
    // The pattern list is disabled until the type is "Pattern", and a disabled control cannot take
    // the focus.
    EXPECT_EQ(HelpPageFrom(Combo("cmbxPattern")), u"parametres-fond-motif.html"_s);
    // Choosing "Picture" opens a dialog to pick one. It is cancelled, yet the type stays, so the
    // picture controls can be focused.
    Boxes.Queue([](QWidget& window) { static_cast<QDialog&>(window).reject(); });
    Combo("cmbxBgMode")->setCurrentIndex(1);
    // Drops the cancelled dialog from the record. Otherwise the next help request would count two
    // boxes and return "<no box>".
    Boxes.Take();
    EXPECT_EQ(HelpPageFrom(Combo("cmbxImageMode")), u"parametres-fond-disposition.html"_s);
    EXPECT_EQ(HelpPageFrom(Control<QWidget>("btnBgImage")), u"parametres-fond-image.html"_s);

    // With a modifier F1 does nothing.
    QTest::keyClick(Combo("cmbxSort"), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(Boxes.Take().empty());
}

TEST_F(ParamsKeysTest, F1WithoutAFocusedControlOpensTheDialogsTopic)
{
    // The dialog opens with the focus on the position list, whose own topic would be shown if it
    // kept the focus.
    if (QWidget* focused = Dialog->focusWidget())
        focused->clearFocus();
    EXPECT_EQ(HelpPageFrom(nullptr), u"fenetre-parametres.html"_s);
}

TEST_F(ParamsKeysTest, OpensOnThePositionListAndTabWalksTheColumns)
{
    EXPECT_EQ(Dialog->focusWidget(), Combo("cmbxConfPos"));
    // Picture type, so that every control of the background group takes part.
    Boxes.Queue([](QWidget& window) { static_cast<QDialog&>(window).reject(); });
    Combo("cmbxBgMode")->setCurrentIndex(1);
    // Puts the focus back at the start, so that the first Tab leads to the language list.
    Combo("cmbxConfPos")->setFocus();
    // The pattern list is missing because it is disabled for a picture. The last entry is the
    // starting control: eighteen Tabs go once round the dialog.
    const QStringList expected{
        u"cmbxConfLng"_s,     u"cmbxClrConfWin"_s,    u"cmbxClrTxt"_s,       u"cmbxSort"_s,
        u"chkDemarrage"_s,    u"btnMoreSettings"_s,   u"chkMiseAJour"_s,     u"cmbxClrConfBlink"_s,
        u"CheckBox1"_s,       u"chkOverdueBlink"_s,   u"chkOverdueSound"_s,  u"cmbxSoundInterval"_s,
        u"btnSoundTest"_s,    u"TreeView1"_s,         u"cmbxBgMode"_s,       u"btnBgImage"_s,
        u"cmbxImageMode"_s,   u"cmbxConfPos"_s};
    QStringList walked;
    for (int i = 0; i < expected.size(); ++i) {
        // The key goes to whichever control has the focus at that moment, so each step starts
        // where the last one ended.
        QTest::keyClick(Dialog->focusWidget(), Qt::Key_Tab);
        walked << Dialog->focusWidget()->objectName();
    }
    EXPECT_EQ(walked, expected);
}

TEST_F(ParamsKeysTest, EnterPressesNoButtonAndSpaceStillListens)
{
    // The shipped sound beside the program.
    const QString sound = ProgramPath(u"sounds/echeance.wav"_s);
    QDir().mkpath(QFileInfo(sound).path());
    QFile file(sound);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList played;
    Platform::SetSoundPlayerForTests([&](const QString& path) { played << path; });
    // A list, a check box, the button itself and the tree are tried, since each kind of control
    // may handle Enter in its own way or pass it on to the dialog.
    for (const char* name :
         {"cmbxConfPos", "chkOverdueSound", "cmbxSoundInterval", "btnSoundTest", "TreeView1"}) {
        QWidget* control = Dialog->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        // The main Enter key and the one on the number pad have different key codes.
        for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
            control->setFocus();
            QTest::keyClick(control, enter);
            // A dialog in Qt may press a button on Enter even when another control has the focus.
            // An empty list shows that the listen button was not pressed.
            EXPECT_EQ(played, QStringList()) << name;
            EXPECT_TRUE(Dialog->isVisible()) << name;
        }
    }
    // Space does press the button, which also proves that the replaced player would have noticed a
    // press by Enter.
    QTest::keyClick(Dialog->findChild<QWidget*>(u"btnSoundTest"_s), Qt::Key_Space);
    Platform::SetSoundPlayerForTests(nullptr);
    QDir(QFileInfo(sound).path()).removeRecursively();
    EXPECT_EQ(played, QStringList{sound});
}

TEST_F(ParamsKeysTest, TheDialogStaysInsideASmallScreen)
{
    // The offscreen screen is smaller than the place 443,250 needs.
    const QRect area = Dialog->screen()->availableGeometry();
    // The dialog wants its corner at 443,250 and is moved only as far as FitInside requires.
    EXPECT_EQ(Dialog->frameGeometry().topLeft(),
              FitInside(QRect(QPoint(443, 250), Dialog->frameGeometry().size()), area).topLeft());
    // The dialog is 620 wide, so on a narrower screen it cannot fit and only the corner is
    // checked.
    EXPECT_TRUE(area.contains(Dialog->frameGeometry()) || area.width() < 620);
}

TEST_F(ParamsKeysTest, AltPInThePanelShowsTheDialogWithCurrentCounts)
{
    // SetUp has shown the dialog. It is hidden here so that Alt+P is what brings it up.
    Dialog->hide();
    TModalAnswers::TSeen seen;
    QStringList counts;
    Boxes.Queue([&](QWidget& window) {
        seen.Caption = window.windowTitle();
        auto* tree = window.findChild<QTreeWidget*>(u"TreeView1"_s);
        // The tree's second root, index 1, is the database with its task counts.
        for (int i = 0; i < tree->topLevelItem(1)->childCount(); ++i)
            counts << tree->topLevelItem(1)->child(i)->text(0);
        // The dialog is modal here, so the Alt+P key press returns only after this.
        static_cast<QDialog&>(window).reject();
    });
    Edit()->setText(u"one more"_s);
    // Return adds the typed task. The database was empty when the dialog was made, so a count of 1
    // shows that the tree was filled again for this showing.
    QTest::keyClick(Edit(), Qt::Key_Return);
    QTest::keyClick(Edit(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(seen.Caption, u"Settings"_s);
    EXPECT_TRUE(counts.contains(u"Tasks to do: 1"_s)) << counts.join(u'|').toStdString();
    Boxes.Take();

    // From the screen tab too.
    Boxes.Queue([&](QWidget& window) {
        // The added words tell this showing from the first, whose caption is still held in the
        // same variable.
        seen.Caption = window.windowTitle() + u" from the tab"_s;
        static_cast<QDialog&>(window).reject();
    });
    QTest::keyClick(Tab(), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(seen.Caption, u"Settings from the tab"_s);
}

} // namespace
