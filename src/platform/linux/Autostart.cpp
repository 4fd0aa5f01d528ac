#include "platform/Autostart.h"

#include "platform/linux/DesktopEntry.h"
#include "platform/linux/InstalledLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Platform {

namespace {

// "$XDG_CONFIG_HOME/autostart/" (an absolute XDG_CONFIG_HOME only), else
// "~/.config/autostart/".
QString AutostartFolder()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!QDir::isAbsolutePath(config))
        config = qEnvironmentVariable("HOME") + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/");
}

QString EntryPath()
{
    return AutostartFolder() + QStringLiteral("notavo.desktop");
}

// A path the session can start: absolute, and not the kernel's name of an
// executable replaced while it runs ("/opt/Notavo (deleted)"), which the
// path resolution gives as no path at all.
bool IsStartablePath(const QString& executable)
{
    return QDir::isAbsolutePath(executable) &&
           (!executable.endsWith(QLatin1StringView(" (deleted)")) || QFileInfo::exists(executable));
}

} // namespace

bool AutostartEnabled()
{
    QFile entry(EntryPath());
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    return !IsSwitchedOffEntry(entry.readAll());
}

bool EnableAutostart(const QString& executable)
{
    if (!IsStartablePath(executable) || !QDir().mkpath(AutostartFolder()))
        return false;
    QSaveFile entry(EntryPath());
    if (!entry.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = AutostartEntryText(InstalledLauncherFor(executable));
    if (entry.write(text) != text.size()) {
        entry.cancelWriting();
        return false;
    }
    return entry.commit();
}

bool DisableAutostart()
{
    QFile entry(EntryPath());
    return !entry.exists() || entry.remove();
}

} // namespace Platform
