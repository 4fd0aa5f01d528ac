/*
 * Carries out the sync commands in the terminal: setting up an account, forgetting it, and running
 * one round. Setup talks to the server first and saves the account as its last step before
 * reporting success, so a refusal on the way saves nothing. Switching off forgets the account,
 * then the sync state kept with the tasks. A round is offered to the running program through
 * ForwardRequest, and SyncHere is the fallback that works on the database itself.
 */
#include "shell/SyncCommands.h"

#include "platform/PasswordPrompt.h"
#include "platform/SecretStore.h"
#include "platform/SingleInstance.h"
#include "services/Journal.h"
#include "services/Paths.h"
#include "services/Provisioning.h"
#include "shell/CommandLanguage.h"
#include "shell/ControlClient.h"
#include "store/ItemRepository.h"
#include "sync/AccountRound.h"
#include "sync/CalDavError.h"
#include "sync/HttpTransfer.h"
#include "sync/SyncState.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"

#include <QFile>
#include <cstdio>

namespace {

QString ConfigPath()
{
    return UserDataPath(QStringLiteral("config.ini"));
}

void PrintLine(const QString& line)
{
    std::fputs((line + u'\n').toLocal8Bit().constData(), stdout);
}

void PrintNames(const QList<TTaskList>& lists)
{
    for (const TTaskList& list : lists)
        PrintLine(list.DisplayName);
    // Standard output may be buffered when piped; flushing puts the names out before a reason that
    // follows on standard error.
    std::fflush(stdout);
}

// Nothing of the tasks is on a server any more: each goes to the next one
// set up. A database not made yet has nothing to forget.
void ForgetSyncedItems()
{
    const QString path = UserDataPath(QStringLiteral("data/liste.db"));
    if (!QFile::exists(path))
        return;
    TItemRepository repository(path);
    TSyncState(repository).ForgetServer();
}

// One round here, without a running Notavo.
int SyncHere()
{
    try {
        const TSyncAccount account = ReadSyncAccount(ConfigPath());
        // Tested first, so that without an account neither the provisioning nor the database is
        // reached.
        if (!account.Configured())
            return FailCommand(urec::tradsyncnotsetup.Text());
        ProvisionUserData();
        TItemRepository repository(UserDataPath(QStringLiteral("data/liste.db")));
        const TSyncSummary summary = RunAccountRound(account, repository);
        if (!summary.Succeeded())
            return FailCommand(summary.Error);
        const QString line = SummaryLine(summary);
        WriteJournal(line);
        PrintLine(line);
        std::fflush(stdout);
        return 0;
    } catch (const std::exception& error) {
        return FailCommand(QString::fromUtf8(error.what()));
    }
}

} // namespace

int RunSyncSetup(const TCommand& command)
{
    // Comes before the first urec text is taken, as the refusals and the password prompt below are
    // built from them.
    LoadCommandLanguage();
    // A bare host such as example.org gets the scheme http here, so the address tested and stored
    // can differ from the text typed.
    const QUrl address = QUrl::fromUserInput(command.Text);
    // value() gives an empty text for an argument left out; an empty listName below means that no
    // list was named.
    const QString user = command.Arguments.value(0);
    const QString listName = command.Arguments.value(1);
    // Refused before the prompt, so that no password is asked for an address that will not be
    // used.
    if (!IsAllowedAddress(address))
        return FailCommand(FormatText(urec::tradsyncplainhttp.Text(), {command.Text}));
    const std::optional<QString> password = Platform::ReadPassword(
        FormatText(urec::tradsyncpassword.Text(), {user + u'@' + address.host()}));
    if (!password || password->isEmpty())
        return FailCommand(urec::tradsyncnopassword.Text());
    try {
        TCalDavClient client({user, *password});
        const QList<TTaskList> lists = DiscoverTaskLists(client, address);
        if (lists.isEmpty())
            return FailCommand(FormatText(urec::tradsyncnolists.Text(), {command.Text}));
        if (listName.isEmpty())
            PrintNames(lists);
        const std::optional<TTaskList> chosen = ChooseTaskList(lists, listName);
        if (!chosen) {
            if (listName.isEmpty())
                return FailCommand(urec::tradsyncchooselist.Text());
            // Without a list name the names were printed above already; here they show what could
            // have been typed instead of the unknown one.
            PrintNames(lists);
            return FailCommand(FormatText(urec::tradsyncunknownlist.Text(), {listName}));
        }
        // The chosen list itself must take the credentials.
        client.CollectionState(chosen->Url);
        TSyncAccount account;
        // Url keeps the address given by the user, List the one found for the chosen list. The
        // latter is stored percent-encoded, a space in its path as %20.
        account.Url = address.toString();
        account.User = user;
        account.List = chosen->Url.toString(QUrl::FullyEncoded);
        SaveSyncAccount(ConfigPath(), account, *password);
        PrintLine(FormatText(urec::tradsyncsetupdone.Text(), {chosen->DisplayName}));
        return 0;
    } catch (const ECalDavError& error) {
        return FailCommand(QString::fromUtf8(error.what()));
    } catch (const Platform::ESecretStoreError& error) {
        return FailCommand(SecretStoreMessage(error));
    } catch (const std::exception& error) {
        return FailCommand(QString::fromUtf8(error.what()));
    }
}

int RunSyncOff()
{
    LoadCommandLanguage();
    try {
        ForgetSyncAccount(ConfigPath());
        ForgetSyncedItems();
        PrintLine(urec::tradsyncturnedoff.Text());
        return 0;
    } catch (const Platform::ESecretStoreError& error) {
        // The exception left the try block before its own call, so the sync state is forgotten
        // here. The command still ends with the failure code, because the secret store reported an
        // error.
        ForgetSyncedItems();
        PrintLine(urec::tradsyncturnedoff.Text());
        return FailCommand(SecretStoreMessage(error));
    } catch (const std::exception& error) {
        return FailCommand(QString::fromUtf8(error.what()));
    }
}

int RunSync()
{
    LoadCommandLanguage();
    // A running Notavo syncs its own tasks; otherwise this one does, holding
    // the instance lock so that no Notavo starts with the list meanwhile.
    return ForwardRequest({ControlProtocol::TVerb::Sync, {}, ControlProtocol::NewRequestId()},
                          [](std::unique_ptr<Platform::TSingleInstance>) { return SyncHere(); });
}
