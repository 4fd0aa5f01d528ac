/*
 * Runs a CalDAV server in a Python process for as long as the object lives, with its files in a
 * folder of its own. The constructor waits for the line giving the address and the account; on
 * failure it leaves a message instead. Later commands go to the script's standard input, and each
 * waits for its one-line answer, so commands and answers stay in step. Tasks can also be written
 * straight into the server's storage, which avoids one request per task.
 */
#include "CalDavServer.h"

#include "CalDavPhone.h"

#include <QDeadlineTimer>
#include <QFile>

namespace {

constexpr int kStartMs = 60000;
// Longer than a start, since a server with many new files has to read them all within one request.
constexpr int kIndexMs = 240000;

// Reads the script's output up to a whole line, within the deadline.
QByteArray ReadLine(QProcess& process, int waitMs)
{
    // Everything available is taken, not just the first line, so this relies on the script writing
    // one line per command. After a timeout or an exit the text is partial or empty, and the
    // callers treat it as a failure by comparing it.
    QByteArray line;
    const QDeadlineTimer deadline(waitMs);
    while (!line.contains('\n') && !deadline.hasExpired() &&
           process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(100);
        line += process.readAllStandardOutput();
    }
    return line.trimmed();
}

} // namespace

TCalDavServer::TCalDavServer(const TOptions& options)
{
    QStringList arguments{QStringLiteral(NOTAVO_CALDAV_SERVER), FDir.path()};
    if (options.Tls)
        arguments << QStringLiteral("--tls");
    if (options.Xandikos)
        arguments << QStringLiteral("--xandikos");
    for (const QString& list : options.Lists)
        arguments << QStringLiteral("--list") << list;
    // Kept out of standard output, where it would mix with the answers.
    FProcess.setStandardErrorFile(FDir.filePath(QStringLiteral("server.err")));
    FProcess.start(QStringLiteral("/usr/bin/python3"), arguments);
    const QByteArray line = ReadLine(FProcess, kStartMs);
    const QStringList words = QString::fromUtf8(line).split(u' ');
    // The expected form is "ready URL USER PASSWORD", separated by single spaces, so none of the
    // three values may contain one.
    if (words.size() != 4 || words[0] != QLatin1String("ready")) {
        FFailure = QStringLiteral("the CalDAV server did not start: ") + QString::fromUtf8(line) +
                   FProcess.errorString();
        return;
    }
    FRoot = QUrl(words[1]);
    FUser = words[2];
    FPassword = words[3];
}

TCalDavServer::~TCalDavServer()
{
    // The script stops the server when its standard input closes.
    FProcess.closeWriteChannel();
    // After a kill the process is waited for as well, so that it is gone before its folder is
    // removed.
    if (!FProcess.waitForFinished(15000)) {
        FProcess.kill();
        FProcess.waitForFinished(5000);
    }
}

// Returns only after the script confirms, so the next request of a test already meets the new
// state. The root address is kept across a stop and a start.
bool TCalDavServer::SetReachable(bool reachable)
{
    FProcess.write(reachable ? "start\n" : "stop\n");
    return ReadLine(FProcess, kStartMs) == (reachable ? "started" : "stopped");
}

bool TCalDavServer::AddList(const QString& list)
{
    // The line break ends the command, so a list name must not contain one.
    FProcess.write("list " + list.toUtf8() + '\n');
    return ReadLine(FProcess, kStartMs) == "made";
}

QUrl TCalDavServer::List(const QString& name) const
{
    // For the user USER and the list Tasks, this gives USER/tasks/ below the root. The root has to
    // end in a slash, or resolving would replace its last part.
    return FRoot.resolved(QUrl(FUser + u'/' + name.toLower() + u'/'));
}

// Fills a list with tasks numbered from 1, then has the server read them. The list must exist
// already, because opening a file does not create its folder.
bool TCalDavServer::StoreTasks(const QString& name, int count) const
{
    // Radicale's file system storage: one .ics file per item below
    // collection-root/USER/SLUG/; it reads the folder afresh at each request.
    const QString folder = FDir.filePath(QStringLiteral("collections/collection-root/") + FUser +
                                         u'/' + name.toLower() + u'/');
    for (int number = 1; number <= count; ++number) {
        // A count of 3 writes task-1.ics to task-3.ics. A second call overwrites the same names,
        // and a smaller count leaves the surplus files in place.
        const QByteArray uid = "task-" + QByteArray::number(number);
        QFile file(folder + QString::fromLatin1(uid) + QStringLiteral(".ics"));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(TCalDavPhone::Todo(uid, "Task " + QByteArray::number(number))) < 0)
            return false;
    }
    // Depth 1 asks for every item of the list, so the server goes through the new files now and
    // not during the code under test. With --fail, an HTTP error gives a nonzero exit code.
    QStringList arguments{
        QStringLiteral("--silent"),  QStringLiteral("--fail"),   QStringLiteral("--noproxy"),
        QStringLiteral("*"),         QStringLiteral("--user"),   FUser + u':' + FPassword,
        QStringLiteral("--request"), QStringLiteral("PROPFIND"), QStringLiteral("--header"),
        QStringLiteral("Depth: 1"),  QStringLiteral("--output"), QStringLiteral("/dev/null")};
    // The test server's certificate is not known to the system, so curl gets its authority file.
    if (FRoot.scheme() == QLatin1String("https"))
        arguments << QStringLiteral("--cacert") << CaFile();
    QProcess curl;
    curl.start(QStringLiteral("curl"), arguments << List(name).toString());
    return curl.waitForFinished(kIndexMs) && curl.exitStatus() == QProcess::NormalExit &&
           curl.exitCode() == 0;
}
