/*
 * Prepares and runs one sync round for an account. It looks up the password, builds a client
 * limited to the account's origins, checks the list's address against them and hands over to
 * RunSyncRound. Failures found on the way come back as a summary whose Error is set.
 */
#include "sync/AccountRound.h"

#include "platform/SecretStore.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"

TSyncSummary RunAccountRound(const TSyncAccount& account, TItemRepository& repository,
                             const std::atomic<bool>* abandon)
{
    TSyncSummary failed;
    try {
        const std::optional<QString> password = Platform::LookupPassword(account.Url, account.User);
        if (!password) {
            failed.Error = urec::tradsyncnostoredpassword.Text();
            return failed;
        }
        TCalDavClient client({account.User, *password, CredentialOrigins(account), {}, abandon});
        // Strict parsing makes a malformed address invalid instead of quietly repairing it.
        const QUrl list(account.List, QUrl::StrictMode);
        // A list on a server the user never accepted gets nothing, not even a request.
        if (!client.Trusts(list)) {
            // User information is cut from the address before it reaches the message.
            failed.Error = FormatText(urec::tradsyncnotaccepted.Text(),
                                      {list.toDisplayString(QUrl::RemoveUserInfo), account.Url});
            return failed;
        }
        // Only secret store errors are caught below; any other exception goes on to the caller.
        return RunSyncRound(client, repository, list);
    } catch (const Platform::ESecretStoreError& error) {
        failed.Error = SecretStoreMessage(error);
    }
    return failed;
}

QString SummaryLine(const TSyncSummary& summary)
{
    return FormatText(urec::tradsyncsummary.Text(),
                      {QString::number(summary.Received), QString::number(summary.Sent),
                       QString::number(summary.Conflicts)});
}

QString SecretStoreMessage(const Platform::ESecretStoreError& error)
{
    // An unavailable service has a text of its own; other kinds quote the error's text.
    return error.Kind() == Platform::ESecretStoreError::TKind::Unavailable
               ? urec::tradsyncnosecretservice.Text()
               : FormatText(urec::tradsyncsecretfailed.Text(), {QString::fromUtf8(error.what())});
}
