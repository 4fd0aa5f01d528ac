#include "services/Journal.h"

#include "services/Paths.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

namespace {

// The separator between hours and minutes in the user's short time format.
QChar TimeSeparator()
{
    const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    const qsizetype hour = format.indexOf(QRegularExpression(QStringLiteral("[hH]")));
    for (qsizetype i = hour + 1; hour >= 0 && i < format.size(); ++i) {
        if (format[i] != QLatin1Char('h') && format[i] != QLatin1Char('H'))
            return format[i].isLetter() ? QLatin1Char(':') : format[i];
    }
    return QLatin1Char(':');
}

} // namespace

QByteArray JournalLine(const QString& text)
{
    const QString separator(TimeSeparator());
    const QString pattern = QStringLiteral("yyyy-MM-dd hh") + separator + QStringLiteral("mm") +
                            separator + QStringLiteral("ss");
    const QString stamp = QDateTime::currentDateTime().toString(pattern);
    return (stamp + QStringLiteral("  ") + text + QStringLiteral("\r\n")).toUtf8();
}

void WriteJournal(const QString& text)
{
    try {
        QFile file(UserDataPath(QStringLiteral("Notavo.log")));
        // A new journal is the user's alone.
        if (!file.open(QIODevice::ReadWrite, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return;
        if (file.size() > kJournalSizeLimit)
            file.resize(0);
        file.seek(file.size());
        file.write(JournalLine(text));
    } catch (...) {
        // The journal must never stop its caller.
    }
}
