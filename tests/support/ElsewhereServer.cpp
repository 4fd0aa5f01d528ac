/*
 * Starts a Python script as a child process, takes the addresses of its three servers from one
 * line of its standard output, and later reads the request log it writes in the temporary folder
 * both share. Closing the child's standard input is the signal to stop.
 */
#include "ElsewhereServer.h"

#include <QFile>

namespace {

constexpr int kStartMs = 30000;

} // namespace

TElsewhereServer::TElsewhereServer()
{
    FProcess.setStandardErrorFile(FDir.filePath(QStringLiteral("server.err")));
    FProcess.start(QStringLiteral(NOTAVO_PYTHON3),
                   {QStringLiteral(NOTAVO_ELSEWHERE_SERVER), FDir.path()});
    // One read may bring just part of the line, so canReadLine is asked again after each. The loop
    // also ends when a wait fails: the process has gone, or 30 seconds passed without output.
    while (!FProcess.canReadLine() && FProcess.waitForReadyRead(kStartMs)) {
    }
    const QStringList words = QString::fromUtf8(FProcess.readLine()).trimmed().split(u' ');
    // The expected line is "ready" and three addresses. Otherwise the addresses stay invalid,
    // which makes Ready() false.
    if (words.size() != 4 || words[0] != QLatin1String("ready")) {
        QFile errors(FDir.filePath(QStringLiteral("server.err")));
        errors.open(QIODevice::ReadOnly);
        FFailure = QStringLiteral("the servers did not start: ") +
                   QString::fromUtf8(errors.readAll()) + FProcess.errorString();
        return;
    }
    FGiven = QUrl(words[1]);
    FPlain = QUrl(words[2]);
    FTls = QUrl(words[3]);
}

TElsewhereServer::~TElsewhereServer()
{
    // The servers stop when their standard input closes.
    FProcess.closeWriteChannel();
    if (!FProcess.waitForFinished(5000)) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

QStringList TElsewhereServer::Requests(const QString& name) const
{
    // Each request is written down before it is answered.
    QFile file(FDir.filePath(QStringLiteral("requests")));
    QStringList requests;
    if (!file.open(QIODevice::ReadOnly))
        return requests;
    // The space keeps a name from matching a longer one that begins with it.
    const QString prefix = name + u' ';
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(prefix.toUtf8()))
            requests << QString::fromUtf8(line.mid(prefix.size()));
    }
    return requests;
}

void TElsewhereServer::ForgetRequests() const
{
    QFile::remove(FDir.filePath(QStringLiteral("requests")));
}
