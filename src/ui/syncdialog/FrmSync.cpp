/*
 * Collects a CalDAV account, looks up its task lists, and saves or forgets the account. The find,
 * save and off handlers each copy what they need into a work function and pass it to RunJob with a
 * completion function; the controls stay locked until that completion runs on the GUI thread.
 * FMessage is the shared result: while it holds text, ShowStatus prefers it to the driver's
 * status. Another server accepted during a search is remembered together with the address it was
 * accepted for, and a later search or save uses it for that same address alone.
 */
#include "ui/syncdialog/FrmSync.h"

#include "platform/SecretStore.h"
#include "store/ItemRepository.h"
#include "sync/AccountRound.h"
#include "sync/Discovery.h"
#include "sync/NetworkJob.h"
#include "sync/SyncDriver.h"
#include "sync/SyncState.h"
#include "texts/FormatText.h"
#include "texts/Translations.h"
#include "texts/UserTexts.h"
#include "ui/common/CentreOnScreen.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ShowHelp.h"

#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The status is polled once a second; the dialog connects to no signal of the driver.
constexpr int kStatusRefreshMs = 1000;

QString Caption(const char* identifier, const char* english)
{
    return Translations::Caption(identifier, english);
}

// A list's name when only its address is known: the last part of its path.
QString NameOfList(const QUrl& list)
{
    // A path such as "/dav/tasks/" gives "tasks": without SectionSkipEmpty the trailing slash
    // would make the last part empty.
    return list.path().section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty);
}

// What the user is told of a failure on the worker.
QString FailureText(const std::exception& error)
{
    // The cast of a pointer gives null for other kinds of error instead of throwing, so those fall
    // through to their own text, read as UTF-8.
    if (const auto* secrets = dynamic_cast<const Platform::ESecretStoreError*>(&error))
        return SecretStoreMessage(*secrets);
    return QString::fromUtf8(error.what());
}

} // namespace

// CreateControls has to come before ShowStatus, which writes to lblStatus. The direct call fills
// the status line at once, as the timer first fires after a full interval.
TFrmSync::TFrmSync(TSyncDriver* sync, QString configPath, QString databasePath, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      FSync(sync), FConfigPath(std::move(configPath)), FDatabasePath(std::move(databasePath))
{
    setObjectName(QStringLiteral("FrmSync"));
    setWindowTitle(Caption("tfrmsync.caption", "Sync"));
    CreateControls();
    FStatusTimer.setInterval(kStatusRefreshMs);
    FStatusTimer.callOnTimeout(this, &TFrmSync::ShowStatus);
    FStatusTimer.start();
    ShowStatus();
    CentreOnScreen(this, parent);
}

// A job still running is abandoned: what it writes is kept, nothing is shown.
TFrmSync::~TFrmSync() = default;

void TFrmSync::CreateControls()
{
    // When reading fails, the account stays as constructed and the dialog still opens; the error
    // waits in FMessage until the constructor calls ShowStatus.
    TSyncAccount account;
    try {
        account = ReadSyncAccount(FConfigPath);
    } catch (const std::exception& error) {
        FMessage = QString::fromUtf8(error.what());
    }
    // Returns the widget with its own type, so that each control can be created, named and
    // assigned to its member in one expression.
    const auto named = [this](auto* widget, const char* name) {
        widget->setObjectName(QString::fromLatin1(name));
        SetHelpKeyword(widget, "sync");
        return widget;
    };
    auto* form = new QFormLayout;
    edtUrl = named(new QLineEdit(account.Url, this), "edtUrl");
    edtUrl->setPlaceholderText(QStringLiteral("https://"));
    form->addRow(Caption("tfrmsync.lblurl.caption", "Server address"), edtUrl);
    edtUser = named(new QLineEdit(account.User, this), "edtUser");
    form->addRow(Caption("tfrmsync.lbluser.caption", "User"), edtUser);
    edtPassword = named(new QLineEdit(this), "edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    // A stored password is never put into the field; the hint merely tells that one is kept.
    // Finding lists or saving needs it typed again, because AccountGiven refuses an empty field.
    if (account.Configured())
        edtPassword->setPlaceholderText(
            Caption("tfrmsync.edtpassword.texthint", "Kept in the Secret Service"));
    form->addRow(Caption("tfrmsync.lblpassword.caption", "Password"), edtPassword);

    btnFind = named(new QPushButton(Caption("tfrmsync.btnfind.caption", "Find task lists"), this),
                    "btnFind");
    cmbxList = named(new QComboBox(this), "cmbxList");
    // The stored list becomes the one entry, so the account can be saved again without a new
    // search. Its address travels as the item's data, which btnSaveClick reads back.
    if (account.Configured()) {
        const QUrl list(account.List);
        cmbxList->addItem(account.ListName.isEmpty() ? NameOfList(list) : account.ListName, list);
        // Restores the earlier consent together with its address, so that the user is not asked
        // again for a server already accepted.
        FAcceptedServer = QUrl(account.ListServer);
        FAcceptedFor = QUrl(account.Url);
    }
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(cmbxList, 1);
    listRow->addWidget(btnFind);
    form->addRow(Caption("tfrmsync.lbllist.caption", "Task list"), listRow);

    lblStatus = named(new QLabel(this), "lblStatus");
    lblStatus->setWordWrap(true);

    btnSave = named(new QPushButton(Caption("tfrmsync.btnsave.caption", "Save and sync"), this),
                    "btnSave");
    btnOff =
        named(new QPushButton(Caption("tfrmsync.btnoff.caption", "Turn sync off"), this), "btnOff");
    btnClose =
        named(new QPushButton(Caption("tfrmsync.btnclose.caption", "Close"), this), "btnClose");
    // Enter in a field sends nothing anywhere by itself.
    for (QPushButton* button : {btnFind, btnSave, btnOff, btnClose})
        button->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOff);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The status spans the width, below the form: the dialog grows with its
    // lines here, where a form row would keep the height of one.
    layout->addWidget(lblStatus);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    connect(btnFind, &QPushButton::clicked, this, &TFrmSync::btnFindClick);
    connect(btnSave, &QPushButton::clicked, this, &TFrmSync::btnSaveClick);
    connect(btnOff, &QPushButton::clicked, this, &TFrmSync::btnOffClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
}

// A message in FMessage stays until a handler replaces or empties it; the timer cannot overwrite
// it. With no driver and no message the line is empty.
void TFrmSync::ShowStatus()
{
    QString text = FMessage;
    if (text.isEmpty() && FSync != nullptr) {
        // The order matters: a missing account hides the other states, and a running round hides
        // the last result. The result's text is assigned within the condition, so "Not synced
        // yet." appears just when that text is empty.
        const TSyncDriver::TStatus& status = FSync->Status();
        if (!status.Configured)
            text = Caption("tfrmsync.statusoff", "Sync is off.");
        else if (status.Running)
            text = Caption("tfrmsync.statusrunning", "Syncing...");
        else if (text = status.ResultText(); text.isEmpty())
            text = Caption("tfrmsync.statusnever", "Not synced yet.");
    }
    lblStatus->setText(text);
}

// Address and user are trimmed before they are tested, here and where they are used. The password
// is taken as typed, since blanks may belong to it.
bool TFrmSync::AccountGiven()
{
    // A host name typed without a scheme gets http from fromUserInput, and IsAllowedAddress judges
    // that completed address.
    const QUrl address = QUrl::fromUserInput(edtUrl->text().trimmed());
    if (edtUrl->text().trimmed().isEmpty() || edtUser->text().trimmed().isEmpty() ||
        edtPassword->text().isEmpty())
        FMessage =
            Caption("tfrmsync.needaccount", "Give the server address, the user and the password.");
    else if (!IsAllowedAddress(address))
        FMessage = FormatText(urec::tradsyncplainhttp.Text(), {edtUrl->text().trimmed()});
    else
        return true;
    ShowStatus();
    return false;
}

// The work function runs on the worker thread and must not touch a widget, so callers capture
// copies of the field contents. A standard exception from it becomes the error text, and done is
// called after success and failure alike.
void TFrmSync::RunJob(std::function<QString()> work, std::function<void(const QString&)> done)
{
    SetBusy(true);
    // Turns null when the dialog is destroyed, so a completion that arrives later returns without
    // calling done, whose captured pointer would then be dangling.
    const QPointer<TFrmSync> dialog(this);
    FJob = std::make_unique<TNetworkJob>(this,
                                         [work = std::move(work), done = std::move(done),
                                          dialog](const std::atomic<bool>&) -> TNetworkJob::TDone {
                                             QString error;
                                             try {
                                                 error = work();
                                             } catch (const std::exception& failure) {
                                                 error = FailureText(failure);
                                             }
                                             return [dialog, done, error] {
                                                 if (!dialog)
                                                     return;
                                                 // Unlocked before done runs, because done may start
                                                 // another job, as the search does after a consent;
                                                 // in the other order the controls would be enabled
                                                 // during that second job.
                                                 dialog->SetBusy(false);
                                                 done(error);
                                             };
                                         });
}

// The Close button is left out of the list, so the dialog can be closed while a job runs.
void TFrmSync::SetBusy(bool busy)
{
    for (QWidget* control : std::initializer_list<QWidget*>{edtUrl, edtUser, edtPassword, btnFind,
                                                            cmbxList, btnSave, btnOff})
        control->setEnabled(!busy);
    // Unlocking leaves the busy text in FMessage; each done function sets its own message and
    // calls ShowStatus.
    if (busy) {
        FMessage = Caption("tfrmsync.statusbusy", "Asking the server...");
        ShowStatus();
    }
}

void TFrmSync::btnFindClick()
{
    if (!AccountGiven())
        return;
    const QUrl address = QUrl::fromUserInput(edtUrl->text().trimmed());
    TSyncAccount account;
    account.Url = address.toString();
    // A consent given for one address does not carry over when the user types another. ListServer
    // has to be set before the account is passed to CredentialOrigins.
    if (FAcceptedFor == address)
        account.ListServer = FAcceptedServer.toString();
    const THttpAccount http{edtUser->text().trimmed(), edtPassword->text(),
                            CredentialOrigins(account)};
    // Shared by both functions: the work fills it, and done reads it after the work has ended. If
    // the search throws, it stays empty, so done adds no lists and asks no question.
    auto found = std::make_shared<TDiscovery>();
    RunJob(
        [http, address, found] {
            TCalDavClient client(http);
            *found = DiscoverTaskLists(client, address);
            // Finding nothing is an error only when no other server was named either; otherwise
            // the error stays empty and done goes on to ask the user.
            return found->Lists.isEmpty() && found->OtherServer.isEmpty()
                       ? FormatText(urec::tradsyncnolists.Text(), {address.toString()})
                       : QString();
        },
        [this, address, found, accepted = !account.ListServer.isEmpty()](const QString& error) {
            FMessage = error;
            // The old entries go even after a failed search, so a list from an earlier address is
            // not left to choose.
            cmbxList->clear();
            for (const TTaskList& list : found->Lists)
                cmbxList->addItem(list.DisplayName, list.Url);
            ShowStatus();
            if (!found->OtherServer.isEmpty()) {
                // The lists are elsewhere: the user says whether the password
                // may go there. One other server at most is accepted.
                const QString question =
                    FormatText(urec::tradsyncotherserver.Text(),
                               {found->OtherServer.toString(), address.toString()});
                // With one other server already accepted for this address, a search that points to
                // yet another ends here without a question. A refusal ends the same way, with the
                // message that no lists were found.
                if (accepted ||
                    MessageBox::Show(windowTitle(), question, MessageBox::TIcon::Question,
                                     {MessageBox::TButton::Yes, MessageBox::TButton::No},
                                     this) != MessageBox::TButton::Yes) {
                    FMessage = FormatText(urec::tradsyncnolists.Text(), {address.toString()});
                    ShowStatus();
                    return;
                }
                // Both must be set before the search is repeated: the second run then finds its
                // address in FAcceptedFor and starts with accepted true, so it cannot ask or
                // repeat again.
                FAcceptedServer = found->OtherServer;
                FAcceptedFor = address;
                btnFindClick();
            }
        });
}

void TFrmSync::btnSaveClick()
{
    if (!AccountGiven())
        return;
    // An empty box gives an empty URL, which is not valid, so this also covers a search that was
    // never made or found nothing.
    const QUrl list = cmbxList->currentData().toUrl();
    if (!list.isValid()) {
        FMessage = Caption("tfrmsync.chooselist", "Find the task lists and choose one.");
        ShowStatus();
        return;
    }
    const QUrl address = QUrl::fromUserInput(edtUrl->text().trimmed());
    TSyncAccount account;
    account.Url = address.toString();
    account.User = edtUser->text().trimmed();
    // The encoded form keeps percent escapes, so the text gives the same address when it is parsed
    // into a QUrl again.
    account.List = list.toString(QUrl::FullyEncoded);
    account.ListName = cmbxList->currentText();
    // Stored only when the list really lies on another origin; a list on the address's own server
    // leaves it empty, even if another server was accepted before.
    if (FAcceptedFor == address && !SameOrigin(list, address))
        account.ListServer = FAcceptedServer.toString();
    const QString password = edtPassword->text();
    RunJob(
        [account, password, list, config = FConfigPath] {
            // The list itself must take the credentials before anything is kept.
            TCalDavClient client({account.User, password, CredentialOrigins(account)});
            // The list in the box may belong to an address typed earlier. One that the client does
            // not trust ends the save before the list is asked for and before anything is stored.
            if (!client.Trusts(list))
                return FormatText(urec::tradsyncnotaccepted.Text(),
                                  {list.toDisplayString(QUrl::RemoveUserInfo), account.Url});
            // The answer is not used; the call is there to prove that the list can be reached with
            // these credentials. If it throws, SaveSyncAccount is not reached and the stored
            // account stays as it was.
            client.CollectionState(list);
            SaveSyncAccount(config, account, password);
            return QString();
        },
        [this](const QString& error) {
            FMessage = error;
            if (error.isEmpty()) {
                // After a failure the typed password stays in the field for another try.
                edtPassword->clear();
                edtPassword->setPlaceholderText(
                    Caption("tfrmsync.edtpassword.texthint", "Kept in the Secret Service"));
                // The driver learns of the new account before the round is requested. The round's
                // summary needs no handling here: FMessage is empty, so the timer shows the
                // driver's own status.
                if (FSync != nullptr) {
                    FSync->AccountChanged();
                    FSync->SyncNow([](const TSyncSummary&) {});
                } else {
                    FMessage =
                        FormatText(urec::tradsyncsetupdone.Text(), {cmbxList->currentText()});
                }
            }
            ShowStatus();
        });
}

// Needs none of the fields, so AccountGiven is not asked. The account is forgotten first; if that
// throws, the sync state in the database is left alone.
void TFrmSync::btnOffClick()
{
    RunJob(
        [config = FConfigPath, database = FDatabasePath] {
            ForgetSyncAccount(config);
            // Nothing is on a server any more: a list set up later gets every task.
            if (QFile::exists(database)) {
                // The worker opens a repository of its own from the path, and only for a file that
                // already exists.
                TItemRepository repository(database);
                TSyncState(repository).ForgetServer();
            }
            return QString();
        },
        [this](const QString& error) {
            FMessage = error.isEmpty() ? urec::tradsyncturnedoff.Text() : error;
            // Address and user stay in their fields, which makes it easy to set up sync again.
            if (error.isEmpty()) {
                edtPassword->clear();
                edtPassword->setPlaceholderText(QString());
                cmbxList->clear();
            }
            // Told even after an error, because the account may already be forgotten when the
            // database step fails.
            if (FSync != nullptr)
                FSync->AccountChanged();
            ShowStatus();
        });
}
