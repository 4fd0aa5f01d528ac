/*
 * Talks to a Python CalDAV client over its standard streams, so that a test can change and read
 * the task list as a second device. Run starts the process when first needed, sends one request as
 * a line of JSON and waits for one line in reply; Put, Set and List are built on it, and Summaries
 * and Uid on List. Requests and replies are matched only by their order, so each call finishes
 * before the next begins.
 */
#include "CalDavPhone.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Bounds one call; for the first, that includes starting Python.
constexpr int kCallMs = 60000;

} // namespace

TCalDavPhone::TCalDavPhone(QUrl list, QString user, QString password)
    : FList(std::move(list)), FUser(std::move(user)), FPassword(std::move(password))
{
}

TCalDavPhone::~TCalDavPhone()
{
    // No call was made, so there is no process to end.
    if (!FScript)
        return;
    // The script ends when its standard input closes.
    FScript->closeWriteChannel();
    if (!FScript->waitForFinished(10000))
        FScript->kill();
}

QString TCalDavPhone::Run(const QStringList& arguments, const QByteArray& input) const
{
    if (!FScript) {
        FScript = std::make_unique<QProcess>();
        // The script's error output goes to the test's own, which leaves standard output to the
        // replies.
        FScript->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FScript->start(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral(NOTAVO_CALDAV_PHONE), FList.toString(), FUser, FPassword,
                        QStringLiteral("serve")});
    }
    const QJsonObject request{{QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                              {QStringLiteral("input"), QString::fromUtf8(input)}};
    // Compact JSON holds no raw line break, since those inside strings are escaped, so the final
    // one marks the end of the request.
    FScript->write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    const QDeadlineTimer deadline(kCallMs);
    // Also ends when the process exits, so a crashed script does not use up the full minute.
    while (!FScript->canReadLine() && !deadline.hasExpired() &&
           FScript->state() != QProcess::NotRunning)
        FScript->waitForReadyRead(100);
    // After a timeout or an exit the line may be empty or cut short. It then parses to an empty
    // object, which fails the test below and gives an empty result.
    const QByteArray line = FScript->readLine();
    const QJsonObject answer = QJsonDocument::fromJson(line).object();
    EXPECT_TRUE(answer.contains(QStringLiteral("output")))
        << arguments.join(u' ').toStdString() << ": "
        << (line.isEmpty() ? FScript->errorString().toStdString()
                           : answer.value(QStringLiteral("error")).toString().toStdString());
    return answer.value(QStringLiteral("output")).toString();
}

void TCalDavPhone::Put(const QByteArray& uid, const QByteArray& summary,
                       const QByteArray& extra) const
{
    Run({QStringLiteral("put"), QString::fromUtf8(uid)}, Todo(uid, summary, extra));
}

void TCalDavPhone::Set(const QString& uid, const QString& name, const QString& value) const
{
    Run({QStringLiteral("set"), uid, name, value});
}

QStringList TCalDavPhone::List() const
{
    return Run({QStringLiteral("list")}).split(u'\n', Qt::SkipEmptyParts);
}

QStringList TCalDavPhone::Summaries() const
{
    QStringList summaries;
    // A line "u1<TAB>Milk<TAB>NEEDS-ACTION" becomes "Milk/NEEDS-ACTION".
    for (const QString& line : List())
        summaries << line.section(u'\t', 1, 1) + u'/' + line.section(u'\t', 2, 2);
    // The lines came ordered by UID, which is no longer part of the text.
    summaries.sort();
    return summaries;
}

QString TCalDavPhone::Uid(const QString& summary) const
{
    // With several tasks of the same summary, the first in the list wins.
    for (const QString& line : List())
        if (line.section(u'\t', 1, 1) == summary)
            return line.section(u'\t', 0, 0);
    ADD_FAILURE() << "no task " << summary.toStdString() << " on the server";
    return {};
}

// The parts are inserted as given, without escaping. Each extra line has to bring its own CRLF,
// because END:VTODO follows directly.
QByteArray TCalDavPhone::Todo(const QByteArray& uid, const QByteArray& summary,
                              const QByteArray& extra)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VTODO\r\nUID:" + uid +
           "\r\nDTSTAMP:20260101T000000Z\r\nCREATED:20260101T000000Z\r\n"
           "LAST-MODIFIED:20260101T000000Z\r\nSUMMARY:" +
           summary + "\r\nSTATUS:NEEDS-ACTION\r\n" + extra + "END:VTODO\r\nEND:VCALENDAR\r\n";
}
