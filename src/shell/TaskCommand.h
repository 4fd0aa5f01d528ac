#pragma once

#include "platform/SingleInstance.h"
#include "shell/CommandLine.h"

#include <functional>
#include <memory>

// Starts the program with the panel slid in, holding the lock given.
using TStartWithPanel = std::function<int(std::unique_ptr<Platform::TSingleInstance>)>;

// Runs --toggle, --show, --hide, --add, --quick-add, --list, --backups, --restore,
// --export or --import and returns the exit code: forwarded to the running
// Notavo over its control socket, or done here when none runs (toggle and
// show then start it through start). Failures are reported on standard error.
int RunTaskCommand(const TCommand& command, const TStartWithPanel& start);
