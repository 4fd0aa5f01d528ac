#pragma once

#include "shell/CommandLine.h"

// Runs --export: every task, in the manual order, into the file in the
// format its extension names ("-": standard output in the format of
// --format). Returns the exit code; failures go to standard error.
int RunExport(const TCommand& command);

// Runs --import: reads the whole file first (a damaged one is refused with
// its line, nothing added), then has the running Notavo add the new tasks,
// or adds them straight to the database when none runs; prints how many
// were added and skipped.
int RunImport(const TCommand& command);
