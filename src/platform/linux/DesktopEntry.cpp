/*
 * Builds and reads the text of desktop entries. AutostartEntryText assembles a whole entry and
 * sends the program's path through DesktopExecValue, while IsSwitchedOffEntry scans an entry's
 * bytes line by line. Both use the same group header constant.
 */
#include "platform/linux/DesktopEntry.h"

#include <QList>

namespace Platform {

namespace {

const QString MainGroup = QStringLiteral("[Desktop Entry]");

} // namespace

QString DesktopExecValue(const QString& path)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += QLatin1Char('\\');
        quoted += c;
        // A percent sign starts a field code in Exec, so it is doubled rather than given a
        // backslash.
        if (c == u'%')
            quoted += c;
    }
    quoted += QLatin1Char('"');

    // The string escapes go over the quoted text, so this pass must come second: "$" becomes "\$"
    // and then "\\$", and one backslash in the path ends up as four.
    QString value;
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case u'\\':
            value += QStringLiteral("\\\\");
            break;
        case u'\n':
            value += QStringLiteral("\\n");
            break;
        case u'\t':
            value += QStringLiteral("\\t");
            break;
        case u'\r':
            value += QStringLiteral("\\r");
            break;
        default:
            value += c;
        }
    }
    return value;
}

QByteArray AutostartEntryText(const QString& executable)
{
    return (MainGroup + QStringLiteral("\nType=Application\nName=Notavo\nExec=") +
            DesktopExecValue(executable) + QLatin1Char('\n'))
        .toUtf8();
}

bool IsSwitchedOffEntry(const QByteArray& content)
{
    bool inMainGroup = false;
    for (const QByteArray& raw : content.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each header decides anew, so the same keys in a later group do not count.
            inMainGroup = line == MainGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // An equals sign at 0 means an empty key, and -1 means none at all, as in comments and
        // blank lines.
        if (!inMainGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == u"Hidden" && (value == u"true" || value == u"1"))
            return true;
        if ((key == u"X-GNOME-Autostart-enabled" || key == u"X-MATE-Autostart-enabled") &&
            (value == u"false" || value == u"0"))
            return true;
    }
    return false;
}

} // namespace Platform
