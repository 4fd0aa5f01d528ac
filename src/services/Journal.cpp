/*
 * Appends time-stamped lines to Notavo.log in the user data folder. WriteJournal opens the file,
 * empties it when it has outgrown its limit, moves to the end and writes what JournalLine builds.
 */
#include "services/Journal.h"

#include "services/Paths.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <algorithm>

namespace {

// The separator between hours and minutes in the user's short time format.
QChar TimeSeparator()
{
    const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    const auto isHour = [](QChar c) { return c == QLatin1Char('h') || c == QLatin1Char('H'); };
    const auto hour = std::find_if(format.begin(), format.end(), isHour);
    const auto after = std::find_if_not(hour, format.end(), isHour);
    // "H.mm" gives '.'. Without an hour letter both searches stop at the end, and ':' is used. A
    // letter is refused because toString() in JournalLine could read it as a date field.
    if (after == format.end() || after->isLetter())
        return QLatin1Char(':');
    return *after;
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
        // Tested before the write, so the last line may carry the file past the limit.
        if (file.size() > kJournalSizeLimit)
            file.resize(0);
        // ReadWrite opens at position 0, where the new line would overwrite the oldest.
        file.seek(file.size());
        file.write(JournalLine(text));
    } catch (...) {
        // The journal must never stop its caller.
    }
}
