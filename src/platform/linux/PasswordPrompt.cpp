/*
 * Reads a password from standard input, without echo when that is a terminal. ReadPassword saves
 * the terminal's settings, installs the signal handlers, silences the echo, prompts and reads a
 * line, then restores the settings and the handlers. Piped input skips all that and goes straight
 * to ReadLine.
 */
#include "platform/PasswordPrompt.h"

#include <QByteArray>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <termios.h>
#include <unistd.h>

namespace Platform {

namespace {

// Global because a signal handler can be passed no data; it must be filled before the handlers are
// installed.
termios SavedTerminal;
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Puts the echo back, then ends the program as the signal would have.
void RestoreAndEnd(int signal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &SavedTerminal);
    std::signal(signal, SIG_DFL);
    // The signal stays blocked while its handler runs, so the default action ends the program once
    // this returns.
    std::raise(signal);
}

std::optional<QByteArray> ReadLine()
{
    QByteArray line;
    for (;;) {
        char byte = 0;
        // One byte at a time, so that nothing after the newline is taken from the input.
        const ssize_t read = ::read(STDIN_FILENO, &byte, 1);
        if (read < 0 && errno == EINTR)
            continue;
        // Input that ends without a newline still counts as a line. Only an end with nothing read
        // gives no value, whereas a bare newline gives an empty password.
        if (read <= 0)
            return line.isEmpty() ? std::nullopt : std::optional<QByteArray>(line);
        if (byte == '\n')
            break;
        line.append(byte);
    }
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

std::optional<QString> ReadPassword(const QString& prompt)
{
    if (!isatty(STDIN_FILENO)) {
        const std::optional<QByteArray> line = ReadLine();
        return line ? std::optional<QString>(QString::fromUtf8(*line)) : std::nullopt;
    }
    tcgetattr(STDIN_FILENO, &SavedTerminal);
    struct sigaction restore = {};
    restore.sa_handler = &RestoreAndEnd;
    struct sigaction previous[std::size(kEndingSignals)] = {};
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &restore, &previous[i]);
    termios silent = SavedTerminal;
    silent.c_lflag &= ~tcflag_t(ECHO);
    // The newline is still echoed, so later output starts on its own line.
    silent.c_lflag |= ECHONL;
    // Echo goes off before the prompt shows, so that nothing typed after it is
    // echoed or thrown away.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent);
    std::fputs(prompt.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::optional<QByteArray> line = ReadLine();
    tcsetattr(STDIN_FILENO, TCSANOW, &SavedTerminal);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
        sigaction(kEndingSignals[i], &previous[i], nullptr);
    const std::optional<QString> password =
        line ? std::optional<QString>(QString::fromUtf8(*line)) : std::nullopt;
    if (line)
        line->fill('\0');
    return password;
}

} // namespace Platform
