/*
 * Runs the Python server as a child process and turns its standard output into a growing list of
 * event lines. ReadEvents moves bytes from the pipe to FPartial and whole lines on to FEvents;
 * Events and WaitForEvent both read through it, and the constructor waits that way for the line
 * with the ports. Events stay in the list, so a search also finds lines that came before the call.
 */
#include "VersionServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

constexpr int kStartMs = 30000;

} // namespace

TVersionServer::TVersionServer()
{
    // Error output goes to a file of its own, so it cannot mix with the event lines and can be
    // quoted in FFailure.
    FProcess.setProcessChannelMode(QProcess::SeparateChannels);
    FProcess.setStandardErrorFile(FDir.filePath(QStringLiteral("server.err")));
    FProcess.start(QStringLiteral(NOTAVO_PYTHON3),
                   {QStringLiteral(NOTAVO_VERSION_SERVER), FDir.path()});
    const QString ready = WaitForEvent(QStringLiteral("ports "), kStartMs);
    const QRegularExpression ports(
        QStringLiteral("^ports https=(\\d+) http=(\\d+) silent=(\\d+) mute=(\\d+)$"));
    const QRegularExpressionMatch match = ports.match(ready);
    // The line is empty after a time-out or an early exit. The ports then stay 0, which makes
    // Ready() false.
    if (!match.hasMatch()) {
        QFile errors(FDir.filePath(QStringLiteral("server.err")));
        errors.open(QIODevice::ReadOnly);
        FFailure = QStringLiteral("the test server did not start: ") +
                   QString::fromUtf8(errors.readAll()) + FProcess.errorString();
        return;
    }
    FHttps = match.captured(1).toInt();
    FHttp = match.captured(2).toInt();
    FSilent = match.captured(3).toInt();
    FMute = match.captured(4).toInt();
}

TVersionServer::~TVersionServer()
{
    // The server stops when its standard input closes.
    FProcess.closeWriteChannel();
    if (!FProcess.waitForFinished(5000)) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

void TVersionServer::WriteFile(const QString& name, const QByteArray& bytes) const
{
    QDir().mkpath(FDir.filePath(QStringLiteral("files")));
    QFile file(FDir.filePath(QStringLiteral("files/") + name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QStringList TVersionServer::Events()
{
    // What the server printed up to now: wait until it has been quiet briefly.
    while (FProcess.waitForReadyRead(100))
        ReadEvents();
    ReadEvents();
    return FEvents;
}

QString TVersionServer::WaitForEvent(const QString& prefix, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        ReadEvents();
        for (const QString& event : std::as_const(FEvents)) {
            if (event.startsWith(prefix))
                return event;
        }
        // Tested after the search, so an event that came with the last wait, or just before the
        // process ended, is still found.
        if (deadline.hasExpired() || FProcess.state() == QProcess::NotRunning)
            return {};
        FProcess.waitForReadyRead(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 100)));
    }
}

QString TVersionServer::Url(const char* base, int port, const QString& path)
{
    return QString::fromLatin1(base) + QLatin1Char(':') + QString::number(port) + path;
}

void TVersionServer::ReadEvents()
{
    // A read can end in the middle of a line. From "sent a\nrequ" the event "sent a" is taken, and
    // "requ" waits in FPartial for its newline.
    FPartial += FProcess.readAllStandardOutput();
    qsizetype end = 0;
    while ((end = FPartial.indexOf('\n')) >= 0) {
        FEvents << QString::fromUtf8(FPartial.left(end));
        FPartial.remove(0, end + 1);
    }
}
