#include "platform/Autostart.h"

#include "platform/linux/DesktopEntry.h"
#include "platform/linux/InstalledLauncher.h"

#include <QDir>
#include <QFile>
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

} // namespace

bool AutostartEnabled()
{
    QFile entry(EntryPath());
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    return !IsHiddenEntry(entry.readAll());
}

bool EnableAutostart(const QString& executable)
{
    if (!QDir().mkpath(AutostartFolder()))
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
