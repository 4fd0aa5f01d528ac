#pragma once

#include <QString>
#include <optional>

namespace Platform {

// Reads a password from standard input: on a terminal after the prompt
// (written to standard error), without echo, the terminal's settings put
// back afterwards (also when a signal ends the program meanwhile);
// otherwise one line, without a prompt. The line end is not part of the
// password. Nothing when standard input ends first.
std::optional<QString> ReadPassword(const QString& prompt);

} // namespace Platform
