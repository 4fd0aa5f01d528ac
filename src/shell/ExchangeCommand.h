#pragma once

#include "shell/CommandLine.h"

// Runs --export: every task, in the manual order, into the file in the
// format its extension names ("-": standard output in the format of
// --format), replacing a regular file only. Returns the exit code; failures
// go to standard error.
int RunExport(const TCommand& command);

// Runs --import: reads the whole file first, a regular file of at most
// TaskLimits::kMaxImportFileBytes ("-": standard input; a damaged file is
// refused with its line, nothing added), then has the running Notavo add the new tasks,
// or adds them straight to the database when none runs; prints how many
// were added and skipped.
int RunImport(const TCommand& command);
