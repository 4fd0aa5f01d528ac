/*
 * Drives the sync dialog through its widgets, found by object name, against local servers and an
 * address expected to fail. Open builds a dialog on the test's own configuration and database
 * paths, Press fills in the account, clicks and waits for the work to end, and Status reads the
 * outcome. Opening again within a test reuses the same paths, so the new dialog sees what the
 * earlier one saved. Cases cover the error layout in several languages and font scales, the saved
 * list's name, and the consent asked before going to another server.
 */
#include "ui/syncdialog/FrmSync.h"

#include "CalDavServer.h"
#include "ElsewhereServer.h"
#include "ModalAnswers.h"
#include "TempAppData.h"
#include "sync/HttpTransfer.h"
#include "texts/FormatText.h"
#include "texts/Translations.h"
#include "texts/UserTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// An upper bound only: the wait in Press ends as soon as the dialog is ready again.
constexpr int kServerWaitMs = 30000;

// The sync dialog shown as the panel shows it, with a per-user folder of its own.
class FrmSync : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The dialog goes first, so that none is alive while the catalogue changes under it.
        FDialog.reset();
        Translations::LoadProgramCatalogue(QString());
    }

    TFrmSync& Open()
    {
        // The new dialog is built before the old one is destroyed. References obtained from Child
        // before this call dangle after it.
        FDialog = std::make_unique<TFrmSync>(nullptr, FAppData.UserFolder() + u"config.ini"_s,
                                             FAppData.UserFolder() + u"data/liste.db"_s);
        FDialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(FDialog.get()));
        return *FDialog;
    }
    template <typename T> T& Child(const char* name) const
    {
        // findChild matches on both class and name, so a widget of another type under the same
        // name is not found.
        T* child = FDialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return *child;
    }
    // Types the account and presses the button; true once the server's work is done.
    bool Press(const char* button, const QString& url, const QString& user, const QString& password)
    {
        Child<QLineEdit>("edtUrl").setText(url);
        Child<QLineEdit>("edtUser").setText(user);
        Child<QLineEdit>("edtPassword").setText(password);
        // An enabled btnFind is the sign of completion whichever button was clicked. qWaitFor
        // keeps events running meanwhile, so the result can reach the dialog, and gives false on
        // timeout.
        Child<QPushButton>(button).click();
        return QTest::qWaitFor([this] { return Child<QPushButton>("btnFind").isEnabled(); },
                               kServerWaitMs);
    }
    QString Status() const { return Child<QLabel>("lblStatus").text(); }

    // Declared before the dialog and so destroyed after it: the folder outlives the dialog that
    // works in it.
    TempAppData FAppData;
    std::unique_ptr<TFrmSync> FDialog;
};

class FrmSyncLanguages : public FrmSync, public ::testing::WithParamInterface<const char*>
{
protected:
    void TearDown() override
    {
        // The application font is shared by the whole process, so a scaled one would leak into
        // later tests.
        QApplication::setFont(FFont);
        FrmSync::TearDown();
    }
    // Taken when the fixture is built, before any scaling. Each scale starts from this size, so
    // 2.0 means twice the original and not twice the 1.5 step.
    const QFont FFont = QApplication::font();
};

// An error wraps in full above the buttons, whatever the language and the scale.
TEST_P(FrmSyncLanguages, ErrorShowsWholeAboveTheButtons)
{
    // English needs no catalogue file; "de" loads the one ending in /Notavo.de.po.
    if (QLatin1StringView(GetParam()) != u"en")
        Translations::LoadProgramCatalogue(QStringLiteral(NOTAVO_LANGUAGES_DIR "/Notavo.") +
                                           QLatin1StringView(GetParam()) + u".po"_s);
    for (const double scale : {1.0, 1.5, 2.0}) {
        QFont font = FFont;
        font.setPointSizeF(FFont.pointSizeF() * scale);
        // Set before Open, so that the dialog is laid out with the scaled font from the start.
        QApplication::setFont(font);
        Open();
        const QString address = u"https://localhost:9/"_s;
        ASSERT_TRUE(Press("btnFind", address, u"alice"_s, u"secret"_s));
        // The second argument varies with the system, so "@" takes its place and the text is cut
        // there. What remains is the fixed beginning with the address, which works because the
        // address has no "@" itself.
        const QString unreachable =
            FormatText(urec::tradsyncunreachable.Text(), {address, u"@"_s}).section(u'@', 0, 0);
        ASSERT_TRUE(Status().startsWith(unreachable)) << Status().toStdString();
        // Lets pending layout work finish before any geometry is read.
        QApplication::processEvents();

        const QLabel& status = Child<QLabel>("lblStatus");
        // The label and the buttons may have different parents, so positions are compared in the
        // dialog's coordinates.
        const QRect shown(status.mapTo(FDialog.get(), QPoint()), status.size());
        // heightForWidth gives the height the wrapped text needs at the actual width; a lower
        // label would cut lines off.
        EXPECT_GE(status.height(), status.heightForWidth(status.width())) << scale;
        for (const char* name : {"btnOff", "btnSave", "btnClose"}) {
            const QPushButton& button = Child<QPushButton>(name);
            // QRect::bottom is the last row inside the rectangle. A label at y 100 with height 20
            // ends at 119, so a button starting at 120 passes.
            EXPECT_LT(shown.bottom(), button.mapTo(FDialog.get(), QPoint()).y())
                << name << ' ' << scale;
        }
        EXPECT_TRUE(FDialog->rect().contains(shown)) << scale;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FrmSyncLanguages, ::testing::Values("en", "de", "fr"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Names each case by its language, so the test name ends in /de
                             // instead of an index.
                             return std::string(info.param);
                         });

TEST_F(FrmSync, ChosenListIsShownByItsNameWhenOpenedAgain)
{
    const TCalDavServer server(TCalDavServer::TOptions{});
    ASSERT_TRUE(server.Ready()) << server.Failure().toStdString();
    Open();
    ASSERT_TRUE(Press("btnFind", server.Root().toString(), server.User(), server.Password()));
    QComboBox& lists = Child<QComboBox>("cmbxList");
    // A missing name gives index -1 and no current data, which the next assertion catches.
    lists.setCurrentIndex(lists.findText(u"Tasks"_s));
    ASSERT_EQ(lists.currentData().toUrl(), server.List(u"Tasks"_s));
    ASSERT_TRUE(Press("btnSave", server.Root().toString(), server.User(), server.Password()));
    ASSERT_EQ(Status(), FormatText(urec::tradsyncsetupdone.Text(), {u"Tasks"_s}));

    // No search is made this time, so name and address can come only from what was saved.
    Open();
    EXPECT_EQ(Child<QComboBox>("cmbxList").currentText(), u"Tasks"_s);
    EXPECT_EQ(Child<QComboBox>("cmbxList").currentData().toUrl(), server.List(u"Tasks"_s));
}

TEST_F(FrmSync, ListsOnAnotherServerAreUsedOnlyWhenTheUserSaysYes)
{
    const TElsewhereServer servers;
    ASSERT_TRUE(servers.Ready()) << servers.Failure().toStdString();
    TModalAnswers answers(TModalAnswers::OkEveryBox);
    answers.Queue("btnNo");
    Open();
    const QUrl address = servers.Given(u"home-on-tls/"_s);
    ASSERT_TRUE(Press("btnFind", address.toString(), u"alice"_s, u"secret"_s));
    const QString question = FormatText(urec::tradsyncotherserver.Text(),
                                        {OriginOf(servers.Tls()).toString(), address.toString()});
    EXPECT_EQ(answers.Take(), (std::vector<TModalAnswers::TSeen>{{u"Sync"_s, question}}));
    // After No, nothing may be listed and the second server must not have received a request.
    EXPECT_EQ(Child<QComboBox>("cmbxList").count(), 0);
    EXPECT_EQ(servers.Requests(u"tls"_s), QStringList());

    // Yes: the search goes on there (where the system's authorities do not
    // know the test server's certificate).
    answers.Queue("btnYes");
    ASSERT_TRUE(Press("btnFind", address.toString(), u"alice"_s, u"secret"_s));
    EXPECT_TRUE(answers.AllUsed());
    // The message now names the second server's address, which shows that the search moved there.
    const QString unreachable =
        FormatText(urec::tradsyncunreachable.Text(), {servers.Tls(u"cal/"_s).toString(), u"@"_s})
            .section(u'@', 0, 0);
    EXPECT_TRUE(Status().startsWith(unreachable)) << Status().toStdString();
}

} // namespace
