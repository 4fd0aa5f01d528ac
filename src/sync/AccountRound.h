#pragma once

#include "sync/SyncAccount.h"
#include "sync/SyncRound.h"

#include <atomic>

namespace Platform {
class ESecretStoreError;
}

// One round with the account's task list: the password from the Secret
// Service, then RunSyncRound, the credentials going to the account's origins
// only. No stored password, no Secret Service, or a list on a server the
// user did not accept ends the round with the reason, as any failed round.
// Blocking: it runs off the GUI thread; a running transfer stops as soon as
// abandon turns true.
TSyncSummary RunAccountRound(const TSyncAccount& account, TItemRepository& repository,
                             const std::atomic<bool>* abandon = nullptr);

// The line that tells what a round did: "Sync: R received, S sent, C conflicts."
QString SummaryLine(const TSyncSummary& summary);

// What the user is told when the Secret Service failed.
QString SecretStoreMessage(const Platform::ESecretStoreError& error);
