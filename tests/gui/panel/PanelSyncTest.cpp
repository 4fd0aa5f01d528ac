/*
 * Drives the panel's task sync end to end against a CalDAV server, with a second client changing
 * and reading the same list. Tasks travel from the database file through the panel to the server,
 * and the client's changes come back in a sync round. StartSyncing puts config, tasks and account
 * in place before it opens the panel, and SyncNow runs further rounds on that open panel. The last
 * test skips StartSyncing and enters the account through the sync dialog instead.
 */
#include "CalDavPhone.h"
#include "CalDavServer.h"
#include "PanelFixture.h"
#include "sync/SyncAccount.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A panel syncing with a Radicale on loopback, the password in a private
// Secret Service, and the phone on the same task list.
class PanelSyncTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so a server that
        // did not come up is reported with its own reason and not as a timeout.
        ASSERT_TRUE(Server.Ready()) << Server.Failure().toStdString();
    }

    // The panel over these tasks with the account set up; back once its
    // first round (at start) is over.
    void StartSyncing(const std::vector<TRow>& rows)
    {
        WriteConfig({QStringLiteral("sortby=manual")});
        WriteDatabase(rows);
        TSyncAccount account;
        account.Url = Server.Root().toString();
        account.User = Server.User();
        account.List = Server.List(QStringLiteral("Tasks")).toString(QUrl::FullyEncoded);
        // The password is handed over beside the account, not as a field of it.
        SaveSyncAccount(App.UserFolder() + QStringLiteral("config.ini"), account,
                        Server.Password());
        Open();
        ASSERT_NE(Panel->Sync(), nullptr);
        // qWaitFor keeps the event loop running, which the round needs to get on. LastSuccess
        // stays invalid until a round has succeeded; after 60 seconds LastError is printed.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Panel->Sync()->Status().LastSuccess.isValid(); }, 60000))
            << Panel->Sync()->Status().LastError.toStdString();
    }

    // A round now; what it did.
    TSyncSummary SyncNow()
    {
        std::optional<TSyncSummary> summary;
        // The optional stays empty until the callback has run, so has_value() tells a finished
        // round from one still under way, whatever its result.
        Panel->Sync()->SyncNow([&summary](const TSyncSummary& done) { summary = done; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return summary.has_value(); }, 60000));
        EXPECT_TRUE(summary && summary->Succeeded()) << summary->Error.toStdString();
        return summary.value_or(TSyncSummary{});
    }

    // Server has to be declared before Phone: members are initialised in the order of their
    // declaration, and Phone takes its address, user and password from Server.
    TCalDavServer Server{{false, {QStringLiteral("Tasks:VTODO")}}};
    TCalDavPhone Phone{Server.List(QStringLiteral("Tasks")), Server.User(), Server.Password()};
};

TEST_F(PanelSyncTest, ThePhonesChangesShowInPlaceAndTheSelectionStays)
{
    StartSyncing({TRow(QStringLiteral("Buy milk")), TRow(QStringLiteral("Call Anna")),
                  TRow(QStringLiteral("Water plants"))});
    Focus(List1(), 1);
    // Kept to compare the address later: a sync that replaced the item by a new one with the same
    // text would fail the selection check.
    const TItem* anna = List1()->Item(1);

    // Finding a uid by its text works because the first round has already put the three tasks on
    // the server.
    Phone.Set(Phone.Uid(QStringLiteral("Call Anna")), QStringLiteral("SUMMARY"),
              QStringLiteral("Call Anna back"));
    Phone.Set(Phone.Uid(QStringLiteral("Buy milk")), QStringLiteral("STATUS"),
              QStringLiteral("COMPLETED"));
    Phone.Run({QStringLiteral("delete"), Phone.Uid(QStringLiteral("Water plants"))});
    Phone.Put("phone-new", "Book flights");
    // One each for the new text, the completion, the deletion and the new task.
    EXPECT_EQ(SyncNow().Received, 4);

    EXPECT_EQ(Texts(List1()),
              (QStringList{QStringLiteral("Call Anna back"), QStringLiteral("Book flights")}));
    EXPECT_EQ(Texts(List2()), QStringList{QStringLiteral("Buy milk")});
    // The same task, changed where it stands, keeps the selection.
    EXPECT_EQ(List1()->Item(List1()->ItemIndex()), anna);
    // Three at the start, less the deleted one, plus the new one; the completed task still counts.
    EXPECT_EQ(Panel->Tasks().Count(), 3);
    // The tab tells when the last round succeeded.
    EXPECT_TRUE(Tab()->Panel()->toolTip().startsWith(QStringLiteral("Last sync: ")))
        << Tab()->Panel()->toolTip().toStdString();
}

// There is no call of SyncNow here: the panel has to start the round by itself after a change.
TEST_F(PanelSyncTest, TasksAddedAndDoneHereReachThePhoneWithinSeconds)
{
    StartSyncing({TRow(QStringLiteral("Buy milk"))});
    Edit()->setFocus();
    Edit()->setText(QStringLiteral("Call Anna"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    // Row 0 is still "Buy milk", as the new task goes below it; Alt+F then completes that row.
    Focus(List1(), 0);
    QTest::keyClick(List1(), Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Phone.Summaries() == QStringList{QStringLiteral("Buy milk/COMPLETED"),
                                                    QStringLiteral("Call Anna/NEEDS-ACTION")};
        },
        30000))
        << Phone.Summaries().join(u' ').toStdString();
}

TEST_F(PanelSyncTest, AnOpenTaskDialogKeepsItsValuesAndItsEditsGoOntoThePhonesChange)
{
    StartSyncing({TRow(QStringLiteral("Buy milk"), 1, 0, {}, 0, QStringLiteral("Old note"))});
    // Looked up before the edit, because the text it is found by changes to "Buy oat milk".
    const QString uid = Phone.Uid(QStringLiteral("Buy milk"));
    Focus(List1(), 0);
    // Queued before F2 is pressed, since the open dialog is modal. The function works on the
    // dialog first, then btnOK closes it.
    Boxes.Queue("btnOK", [&](QWidget& dialog) {
        // The phone changes the note while the dialog is open, and a round
        // brings the change here.
        Phone.Set(uid, QStringLiteral("DESCRIPTION"), QStringLiteral("Phone note"));
        SyncNow();
        auto* note = dialog.findChild<QPlainTextEdit*>(QStringLiteral("memNote"));
        // The round has changed the task behind the dialog, but the field keeps what it was opened
        // with. OK must therefore write only the edited text, or "Old note" would overwrite the
        // phone's note.
        EXPECT_EQ(note->toPlainText(), QStringLiteral("Old note"));
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("edtText"))
            ->setPlainText(QStringLiteral("Buy oat milk"));
    });
    QTest::keyClick(List1(), Qt::Key_F2);

    // The text edited here, the note from the phone: on screen, in the file
    // and, after the next round, on the phone.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return List1()->Item(0)->Note == QStringLiteral("Phone note"); }));
    EXPECT_EQ(List1()->Item(0)->Text, QStringLiteral("Buy oat milk"));
    EXPECT_EQ(Stored().front().Text, QStringLiteral("Buy oat milk"));
    SyncNow();
    const QString item = Phone.Run({QStringLiteral("get"), uid});
    EXPECT_TRUE(item.contains(QStringLiteral("SUMMARY:Buy oat milk"))) << item.toStdString();
    EXPECT_TRUE(item.contains(QStringLiteral("DESCRIPTION:Phone note"))) << item.toStdString();
}

TEST_F(PanelSyncTest, TheSyncDialogFindsTheListsKeepsTheAccountAndTurnsSyncOff)
{
    WriteConfig({QStringLiteral("sortby=manual")});
    WriteDatabase({TRow(QStringLiteral("Buy milk"))});
    Open();
    ASSERT_FALSE(Panel->Sync()->Status().Configured);
    const QString config = App.UserFolder() + QStringLiteral("config.ini");
    // Reads the file anew on each call, so it sees what the dialog has saved up to then.
    const auto configHolds = [&config](const char* text) {
        QFile file(config);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
    };

    // No button is named here, so the function has to close the dialog itself, with btnClose at
    // its end.
    Boxes.Queue([&](QWidget& dialog) {
        const auto field = [&dialog](const char* name) {
            return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        const auto click = [&dialog](const char* name) {
            dialog.findChild<QPushButton*>(QString::fromLatin1(name))->click();
        };
        auto* status = dialog.findChild<QLabel*>(QStringLiteral("lblStatus"));
        auto* lists = dialog.findChild<QComboBox*>(QStringLiteral("cmbxList"));
        // Compares only the beginning, as the time of the last sync follows the fixed words.
        const auto statusSays = [status](const QString& text) {
            return QTest::qWaitFor([&] { return status->text().startsWith(text); }, 60000);
        };
        EXPECT_EQ(status->text(), QStringLiteral("Sync is off."));

        field("edtUrl")->setText(Server.Root().toString());
        field("edtUser")->setText(Server.User());
        // The wrong password comes first, while the list box is still empty, so the later count of
        // 1 can only come from the second search.
        field("edtPassword")->setText(QStringLiteral("wrong"));
        click("btnFind");
        EXPECT_TRUE(statusSays(QStringLiteral("The server refused"))) << status->text().toStdString();
        EXPECT_EQ(lists->count(), 0);

        field("edtPassword")->setText(Server.Password());
        click("btnFind");
        EXPECT_TRUE(QTest::qWaitFor([&] { return lists->count() == 1; }, 60000))
            << status->text().toStdString();
        EXPECT_EQ(lists->currentText(), QStringLiteral("Tasks"));
        click("btnSave");
        EXPECT_TRUE(statusSays(QStringLiteral("Last sync: "))) << status->text().toStdString();
        EXPECT_TRUE(field("edtPassword")->text().isEmpty());
        EXPECT_TRUE(configHolds("synclist="));
        EXPECT_FALSE(configHolds(Server.Password().toUtf8().constData()));

        click("btnOff");
        EXPECT_TRUE(statusSays(QStringLiteral("Sync is off; the tasks stay")))
            << status->text().toStdString();
        click("btnClose");
    });
    QTest::keyClick(Edit(), Qt::Key_S, Qt::AltModifier);

    // Turning sync off leaves the uploaded task on the server as well as in the panel.
    EXPECT_EQ(Phone.Summaries(), QStringList{QStringLiteral("Buy milk/NEEDS-ACTION")});
    // Matches any text with "sync" in it, so no key such as synclist may be left in the file.
    EXPECT_FALSE(configHolds("sync"));
    EXPECT_FALSE(Panel->Sync()->Status().Configured);
    EXPECT_EQ(Texts(List1()), QStringList{QStringLiteral("Buy milk")});
}

} // namespace
