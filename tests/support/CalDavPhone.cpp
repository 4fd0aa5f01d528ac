#include "CalDavPhone.h"

#include <QProcess>
#include <gtest/gtest.h>

QString TCalDavPhone::Run(const QStringList& arguments, const QByteArray& input) const
{
    QProcess phone;
    phone.start(
        QStringLiteral("/usr/bin/python3"),
        QStringList{QStringLiteral(NOTAVO_CALDAV_PHONE), FList.toString(), FUser, FPassword} +
            arguments);
    phone.write(input);
    phone.closeWriteChannel();
    phone.waitForFinished(60000);
    EXPECT_EQ(phone.exitCode(), 0) << phone.readAllStandardError().toStdString();
    return QString::fromUtf8(phone.readAllStandardOutput());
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
    for (const QString& line : List())
        summaries << line.section(u'\t', 1, 1) + u'/' + line.section(u'\t', 2, 2);
    summaries.sort();
    return summaries;
}

QString TCalDavPhone::Uid(const QString& summary) const
{
    for (const QString& line : List())
        if (line.section(u'\t', 1, 1) == summary)
            return line.section(u'\t', 0, 0);
    ADD_FAILURE() << "no task " << summary.toStdString() << " on the server";
    return {};
}

QByteArray TCalDavPhone::Todo(const QByteArray& uid, const QByteArray& summary,
                              const QByteArray& extra)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VTODO\r\nUID:" + uid +
           "\r\nDTSTAMP:20260101T000000Z\r\nCREATED:20260101T000000Z\r\n"
           "LAST-MODIFIED:20260101T000000Z\r\nSUMMARY:" +
           summary + "\r\nSTATUS:NEEDS-ACTION\r\n" + extra + "END:VTODO\r\nEND:VCALENDAR\r\n";
}
