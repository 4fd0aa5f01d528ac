/*
 * Turns SIGTERM, SIGINT and SIGHUP into a call of onEnd from the event loop. The signal handler
 * writes a byte to one end of a socket pair; a QSocketNotifier on the other end reads it and runs
 * the callback, outside the handler's restrictions.
 */
#include "platform/SessionEnd.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

namespace {

int SignalPipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(SignalPipe[1], &byte, 1);
}

} // namespace

void InstallSessionEndHandler(std::function<void()> onEnd)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPipe) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [onEnd = std::move(onEnd)] {
        char byte;
        // Takes the byte out; left there, it would keep the socket readable and the notifier
        // firing.
        [[maybe_unused]] const auto got = ::read(SignalPipe[0], &byte, 1);
        onEnd();
    });
    // Comes last, so that OnSignal can only run once its descriptor is valid.
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

} // namespace Platform
