/*
 * Describes the system with the distribution's display name and the kernel's release.
 */
#include "platform/OsInfo.h"

#include "platform/OsRelease.h"

#include <QFile>
#include <sys/utsname.h>

namespace Platform {

QString GetOSCible()
{
    // The first file that gives a name wins; one that cannot be opened or lacks the key passes the
    // turn to the next.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString name = OsReleaseValue(file.readAll(), QStringLiteral("PRETTY_NAME"));
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("Linux");
}

QString GetOSVersion()
{
    utsname names{};
    if (uname(&names) != 0)
        return QString();
    // This is the kernel's release, not the distribution's version.
    return QString::fromUtf8(names.release);
}

} // namespace Platform
