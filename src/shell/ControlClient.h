#pragma once

#include "platform/SingleInstance.h"
#include "shell/ControlProtocol.h"

#include <QString>
#include <functional>
#include <memory>

// What is done instead when no Notavo runs, holding the lock; returns the
// exit code.
using TWithoutInstance = std::function<int(std::unique_ptr<Platform::TSingleInstance>)>;

// Sends the request to the running Notavo over its control socket and
// returns the exit code: 0 for its "ok" (what it says then goes to standard
// output), else 1 with the reason on standard error. When no Notavo runs (any more),
// withoutInstance does the work.
int ForwardRequest(const ControlProtocol::TRequest& request,
                   const TWithoutInstance& withoutInstance);

// Prints the reason why a command failed on standard error; returns 1.
int FailCommand(const QString& message);
