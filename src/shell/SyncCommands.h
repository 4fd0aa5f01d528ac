#pragma once

#include "shell/CommandLine.h"

// Runs --sync-setup URL USER [LIST]: reads the password, finds the server's
// task lists and, once the list is chosen and the server took the
// credentials, keeps the password in the Secret Service and the account in
// config.ini. Without LIST the lists' names are printed, one a line. Returns
// the exit code; the reasons go to standard error. Blocks: no window is shown.
int RunSyncSetup(const TCommand& command);

// Runs --sync-off: forgets the account's keys and its password, and that the
// tasks were on a server; the tasks stay.
int RunSyncOff();

// Runs --sync: one sync round with the configured task list, by the running
// Notavo when there is one, else here; prints how many changes were received
// and sent and how many conflicts were merged. Returns the exit code; the
// reason of a failure (not set up, no password, refused credentials,
// unreachable server) goes to standard error.
int RunSync();
