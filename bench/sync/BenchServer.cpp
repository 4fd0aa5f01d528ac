/*
 * Sets up one server filled with the benchmark tasks and lets curl fetch them all in one request.
 * The constructor stores the tasks and writes the query to a file once; each QueryWithCurl then
 * sends that file and judges the reply by status and size. Both report failure as
 * std::runtime_error, so a caller that holds the object has a filled server.
 */
#include "BenchServer.h"

#include <QFile>
#include <QProcess>
#include <stdexcept>

namespace {

const QByteArray kCalendarQuery =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<C:calendar-query xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
    "<D:prop><D:getetag/><C:calendar-data/></D:prop>"
    "<C:filter><C:comp-filter name=\"VCALENDAR\"><C:comp-filter name=\"VTODO\"/>"
    "</C:comp-filter></C:filter></C:calendar-query>\n";

} // namespace

// The server starts on the first call; a constructor that throws leaves the static unset, so the
// next call tries again.
const TBenchServer& TBenchServer::Get()
{
    static const TBenchServer server;
    return server;
}

TBenchServer::TBenchServer()
{
    if (!FServer.Ready())
        throw std::runtime_error(FServer.Failure().toStdString());
    if (!FServer.StoreTasks(QStringLiteral("Tasks"), kTasks))
        throw std::runtime_error("cannot store the tasks on the server");
    // curl reads the request body from this file through its @ argument. The QFile closes when the
    // constructor ends, so the text is written out before curl starts.
    QFile body(FDir.filePath(QStringLiteral("query.xml")));
    if (!body.open(QIODevice::WriteOnly) || body.write(kCalendarQuery) < 0)
        throw std::runtime_error("cannot write the calendar-query body");
}

void TBenchServer::QueryWithCurl() const
{
    QProcess curl;
    // The proxy is bypassed for every host, so the request goes straight to loopback. The reply
    // goes to /dev/null, leaving only the write-out text, such as 207 640000, on standard output.
    curl.start(
        QStringLiteral("curl"),
        {QStringLiteral("--silent"), QStringLiteral("--show-error"), QStringLiteral("--noproxy"),
         QStringLiteral("*"), QStringLiteral("--user"), FServer.User() + u':' + FServer.Password(),
         QStringLiteral("--request"), QStringLiteral("REPORT"), QStringLiteral("--header"),
         QStringLiteral("Depth: 1"), QStringLiteral("--header"),
         QStringLiteral("Content-Type: application/xml; charset=utf-8"),
         QStringLiteral("--data-binary"), u'@' + FDir.filePath(QStringLiteral("query.xml")),
         QStringLiteral("--output"), QStringLiteral("/dev/null"), QStringLiteral("--write-out"),
         QStringLiteral("%{http_code} %{size_download}"), List().toString()});
    // A curl that can't be started fails here too, as does one still running after two minutes.
    if (!curl.waitForFinished(120000) || curl.exitCode() != 0)
        throw std::runtime_error("curl failed: " + curl.readAllStandardError().toStdString());
    // Without --fail curl exits with 0 even on an HTTP error, so the status needs its own check.
    // For 2000 tasks the size must reach 200,000 bytes: 207 150000 would throw.
    const QList<QByteArray> written = curl.readAllStandardOutput().split(' ');
    // Every task's text is in the reply: at least a hundred bytes each.
    if (written.size() != 2 || written[0] != "207" || written[1].toLongLong() < kTasks * 100)
        throw std::runtime_error("curl's calendar-query did not list the tasks");
}
